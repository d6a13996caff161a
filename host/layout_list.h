#pragma once

#include <filesystem>
#include <optional>

class QWidget;

namespace kavina::host {

/// "Tiskové sestavy": offers the layouts in the folder of this one. Nothing when cancelled.
std::optional<std::filesystem::path> ChooseLayout(QWidget& parent, const std::filesystem::path& current);

} // namespace kavina::host
