/*
 * Reads the options that the subcommands share, and opens reports from them. `Take` makes the
 * paths absolute and checks the texts; `CsReportSource` loads the company and opens the database
 * once, and each `Open` makes a new document on both. Within `Open` the order is fixed: the setup,
 * the conditions and the name go in before the layout is opened, the variables after it.
 */
#include "report_source.h"

#include "data_options.h"
#include "kavina/document_setters.h"
#include "kavina/library.h"
#include "text_codes.h"

#include <algorithm>
#include <iostream>

namespace kavina::host {
namespace {

namespace fs = std::filesystem;

/// `--set ReportName=…`, else the layout's file name.
CString ReportNameOf(const ReportOptions& options) {
    // The last `ReportName` in the list wins. Without one, `Tisk/Invoice.abc` is named `Invoice`.
    std::string reportName = options.layout.stem().string();
    for (const auto& [name, value] : options.variables)
        if (name == "ReportName")
            reportName = value;
    return CString::FromUtf8(reportName);
}

/// The report's name, which the opening already shows, as when it asks about an outdated copy of the layout;
/// an OpenDocument template also reads the stored query that it gives.
void NameReport(CRpDoc* document, const ReportOptions& options) {
    // A print backup keeps the name that it was made with.
    if (!options.IsBackup())
        RpSetDocProperty(document, "ReportName", ReportNameOf(options));
    if (CString::FromUtf8(options.layout.extension().string()).EqualsNoCase(".odt"))
        RpSetProm(document, "ReportName", ReportNameOf(options));
}

} // namespace

CsCompany LoadCompany(const fs::path& root) {
    CsCompany company;
    if (!company.Load(RpPathFromNative((root / "Data").string())))
        throw std::runtime_error("firmu ze složky " + (root / "Data").string() + " nelze načíst");
    return company;
}

ReportOptions ReportOptions::Take(CsCommandLine& arguments) {
    ReportOptions options;
    options.layout = FullPath(arguments.TakeOperand("LAYOUT"), "LAYOUT");
    // Each default builds on the line before: for `/r/Tisk/a.abc` alone the root is `/r`, and the
    // database `/r/Data/Sample.sqlite`. The layout must therefore be taken first.
    options.root = FullPath(arguments.Take("--root").value_or(FindRoot(options.layout)), "--root");
    options.database =
        FullDatabaseName(arguments.Take("--database").value_or(options.root / "Data/Sample.sqlite"));
    if (const auto id = arguments.Take("--id"))
        options.recordId = ParseId(*id);
    options.variables = arguments.TakePairs("--set", "NAME=VALUE");
    options.conditions = arguments.TakePairs("--where", "TABLE=CONDITION");
    // Checked here, before a database or a report is opened. The name goes before the value,
    // because the message about the value repeats the name.
    for (const auto& [name, value] : options.variables) {
        RequireLibraryText(name, "--set");
        RequireLibraryText(value, "--set " + name);
    }
    for (const auto& [table, condition] : options.conditions) {
        RequireLibraryText(table, "--where");
        RequireLibraryText(condition, "--where " + table);
    }
    return options;
}

bool ReportOptions::IsBackup() const {
    return CString::FromUtf8(layout.extension().string()).EqualsNoCase(".zkv");
}

// Members are initialised in the order of their declaration, so `m_options` must stay before the
// company and the database, which read it after the parameter has been moved from.
CsReportSource::CsReportSource(ReportOptions options)
    : m_options(std::move(options)), m_company(LoadCompany(m_options.root)),
      m_database(EngineOf(m_options.database)) {
    // The database object exists for a backup too, but stays unopened.
    if (m_options.IsBackup())
        return;

    OpenDatabase(m_database, m_options.database);
}

// Writes nothing when the opening failed for another reason than these conditions.
void CsReportSource::NameFailedConditions() const {
    for (const auto& [table, condition] : m_failedConditions)
        std::cerr << "kavina-report: --where " << table << '=' << condition << " selhala\n";
}

void CsReportSource::SwitchLayout(const fs::path& layout) {
    // The record, the variables and the conditions become empty, as they are not named here. The
    // company and the open database stay, which is why the root and the database name are carried
    // over.
    m_options = {.layout = layout, .root = m_options.root, .database = m_options.database};
}

std::optional<Report> CsReportSource::Open(tsReportSetup setup) {
    // The callbacks and `setup.database` point into this object, so it must not be moved either
    // while a report is in use.
    setup.predefinedVariable = std::bind_front(&CsCompany::FillVariable, &m_company);
    setup.documentMade = std::bind_front(&CsCompany::LendPictures, &m_company);
    setup.rootFolder = RpPathFromNative(m_options.root.string());
    setup.recordId = m_options.recordId;
    setup.database = &m_database;
    RpSetDir(setup.rootFolder);

    Report report;
    CsPrintJob* view = nullptr;
    RpNewReportView(&view, &report.document, setup);
    // Owned from here on, so that each return or exception below releases the view. The document
    // is only a plain pointer beside it.
    report.view.reset(view);

    constexpr int kAddToFilter = 1;
    for (const auto& [table, condition] : m_options.conditions)
        RpSQLWhere(report.document, CString::FromUtf8(table), CString::FromUtf8(condition), kAddToFilter);
    NameReport(report.document, m_options);

    // Otherwise a failure of an earlier `Open` would be named again.
    m_failedConditions.clear();
    if (!RpOpenReport(report.document, RpPathFromNative(m_options.layout.string()))) {
        // The library's list is matched with the options, so only conditions from the command line
        // are kept, in the form they were typed. Both sides are compared as `CString`, the form in
        // which the conditions were handed over.
        const std::vector<SqlWhere> failed = RpGetFailedConditions(report.document);
        for (const auto& option : m_options.conditions)
            if (std::ranges::any_of(failed, [&](const SqlWhere& where) {
                    return where.table == CString::FromUtf8(option.first) &&
                           where.condition == CString::FromUtf8(option.second);
                }))
                m_failedConditions.push_back(option);
        return std::nullopt;
    }
    // An unknown name is an error, not ignored: a mistyped `--set Totl=5` stops the command
    // instead of giving a report without the value.
    for (const auto& [name, value] : m_options.variables)
        if (!RpSetProm(report.document, CString::FromUtf8(name), CString::FromUtf8(value))) {
            std::string message = "--set ";
            message.append(name).append("=").append(value).append(": sestava nemá proměnnou ").append(name);
            throw std::runtime_error(message);
        }
    return report;
}

} // namespace kavina::host
