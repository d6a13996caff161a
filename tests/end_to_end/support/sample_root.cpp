/*
 * Gives tests a copy of the built samples that they may change, and runs the host program on it.
 * Edit and EditFile change the copy, Query asks its database, and Export goes through RunHost and
 * checks that the run was silent.
 */
#include "end_to_end/support/sample_root.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kavina::test {

std::string HostProgram() {
    return BuildFolder() / "bin/kavina-report";
}

ProgramResult RunHost(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), HostProgram());
    return RunProgram(arguments);
}

// `m_folder` is declared before `m_root`, so the folder exists when the path is built from it.
SampleRoot::SampleRoot() : m_root(m_folder / "účto фирма") {
    create_directory(m_root);
    for (const char* folder : {"Tisk", "Data"})
        copy(BuildFolder() / "samples" / folder, m_root / folder, std::filesystem::copy_options::recursive);
}

void SampleRoot::Edit(const std::string& name, std::string_view from, std::string_view to) const {
    EditFile("Tisk/" + name + ".xml", from, to);
}

void SampleRoot::EditFile(std::string_view relative, std::string_view from, std::string_view to) const {
    // Works on bytes, so `from` and `to` must be in the encoding of the file.
    std::string bytes = ReadBytes(Path(relative));
    const std::size_t found = bytes.find(from);
    if (found == std::string::npos)
        throw std::runtime_error(std::string(relative) + " does not hold " + std::string(from));
    WriteBytes(Path(relative), bytes.replace(found, from.size(), to));
}

std::vector<std::string> SampleRoot::Query(const std::string& sql) const {
    // Rows are split at line breaks, so a value that holds one would count as two rows.
    std::istringstream output(OutputOf({"sqlite3", Path("Data/Sample.sqlite"), sql}));
    std::vector<std::string> rows;
    for (std::string row; std::getline(output, row);)
        rows.push_back(row);
    return rows;
}

std::string SampleRoot::Export(const std::string& name, const std::vector<std::string>& options) const {
    const std::string pdf = m_output / (name + ".pdf");
    std::vector<std::string> arguments{"export", Layout(name), "-o", pdf};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const ProgramResult result = RunHost(arguments);
    EXPECT_EQ(result.exitCode, 0);
    // Joined, so that text on either stream fails the test. These checks do not stop it, and the
    // path is returned even after a failed export.
    EXPECT_EQ(result.output + result.errors, "");
    return pdf;
}

} // namespace kavina::test
