#pragma once

#include "support/files.h"
#include "support/program.h"

namespace kavina::test {

/// The path of the built `kavina-report`.
std::string HostProgram();

/// Runs it with these arguments.
ProgramResult RunHost(std::vector<std::string> arguments);

/// A private copy of the built samples, in a folder whose name has a space and letters outside code page
/// 1250, and an empty folder for what is made of them.
class SampleRoot {
public:
    SampleRoot();

    std::string Path(std::string_view relative = {}) const { return (m_root / relative).string(); }
    /// "Tisk/name.xml"
    std::string Layout(const std::string& name) const { return Path("Tisk/" + name + ".xml"); }
    const TempFolder& Output() const { return m_output; }

    /// Replaces the first occurrence in a layout; throws when there is none.
    void Edit(const std::string& name, std::string_view from, std::string_view to) const;
    /// The same in any file of the root, such as "Tisk/Report.cfg".
    void EditFile(std::string_view relative, std::string_view from, std::string_view to) const;

    /// The rows that sqlite3 gives, with "|" between the values.
    std::vector<std::string> Query(const std::string& sql) const;

    /// Exports to "name.pdf" of the output folder, and gives that path. The test fails on any message.
    std::string Export(const std::string& name, const std::vector<std::string>& options = {}) const;

private:
    TempFolder m_folder;
    std::filesystem::path m_root;
    TempFolder m_output;
};

} // namespace kavina::test
