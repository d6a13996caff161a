#pragma once

#include "command_line.h"
#include "console.h"
#include "kavina/company.h"
#include "kavina/database.h"
#include "kavina/report.h"
#include "kavina/secured_database.h"

#include <filesystem>

namespace kavina::host {

/// LAYOUT and the data options, which all subcommands share. Paths are absolute.
struct ReportOptions {
    static ReportOptions Take(CsCommandLine& arguments);

    /// A print backup holds its pages, and needs no database.
    bool IsBackup() const;

    std::filesystem::path layout;
    std::filesystem::path root;
    std::string database;
    std::optional<int> recordId;
    std::vector<std::pair<std::string, std::string>> variables;
    std::vector<std::pair<std::string, std::string>> conditions;
};

/// The company of a report root, from its "Data". Throws when a picture there cannot be read.
CsCompany LoadCompany(const std::filesystem::path& root);

struct ReleaseReport {
    void operator()(CsPrintJob* view) const { RpReleaseReport(view); }
};

/// Release the view to hand it to a preview.
struct Report {
    std::unique_ptr<CsPrintJob, ReleaseReport> view;
    CRpDoc* document = nullptr;
};

/// The database and the company that reports are made from. It must outlive them.
class CsReportSource {
public:
    /// Throws when the layout is missing, or the database cannot be opened.
    explicit CsReportSource(ReportOptions options);

    /// Fills in the data's share of `setup`. Nothing after the library has shown why.
    std::optional<Report> Open(tsReportSetup setup = {});

    /// To another layout on the same database. The options that belonged to the old one are dropped.
    void SwitchLayout(const std::filesystem::path& layout);

    /// After `Open` failed: names each "--where" whose condition the opening failed on.
    void NameFailedConditions() const;

private:
    ReportOptions m_options;
    std::vector<std::pair<std::string, std::string>> m_failedConditions;
    CsCompany m_company;
    CDaoSecDatabase m_database;
};

} // namespace kavina::host
