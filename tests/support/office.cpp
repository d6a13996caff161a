/*
 * Runs soffice with a fresh profile that is removed once the conversion ends; if soffice fails,
 * OutputOf fails the test.
 */
#include "support/office.h"

#include "support/files.h"
#include "support/program.h"

namespace kavina::test {

void ConvertWithOffice(const std::filesystem::path& file, const std::string& format) {
    const TempFolder profile;
    OutputOf({"soffice", "--headless", "-env:UserInstallation=file://" + profile.Path().string(),
              "--convert-to", format, "--outdir", file.parent_path(), file});
}

} // namespace kavina::test
