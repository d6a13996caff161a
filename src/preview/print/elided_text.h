#pragma once

class QLabel;

namespace kavina {

class CString;

/// Shows plain text, without its middle when the label, as it has been placed, is too narrow for it.
void SetElidedText(QLabel& label, const CString& text);

} // namespace kavina
