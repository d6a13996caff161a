#pragma once

#include <string>
#include <vector>

class QWidget;

namespace kavina::test {

/// Saves the window's picture as "screenshots/NAME.png" in the build folder, for a person to look at.
void SaveGrab(QWidget& window, const std::string& name);

/// What is wrong with a shown window as it is now: controls that stick out, overlap, cut their text short
/// or cannot be reached with Tab.
std::vector<std::string> LayoutFaults(QWidget& window);

/// Shows a dialog and expects no fault, on each page of a sheet, at its smallest size and enlarged.
/// Saves the pictures NAME[-page][-large].
void CheckLayout(QWidget& dialog, const std::string& name);

} // namespace kavina::test
