#pragma once

namespace kavina {

/// Qt cannot paint text without a QGuiApplication. When the process has no application, this makes one
/// that needs no display; a host with windows therefore makes its QApplication first. Measuring and
/// recording never need it. Throws CsException when the process has only a QCoreApplication.
void EnsureGuiApplication();

} // namespace kavina
