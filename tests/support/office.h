#pragma once

#include <filesystem>
#include <string>

namespace kavina::test {

/// Has LibreOffice convert a file into its own folder. `format` is as for "--convert-to".
void ConvertWithOffice(const std::filesystem::path& file, const std::string& format);

} // namespace kavina::test
