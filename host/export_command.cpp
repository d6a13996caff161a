#include "commands.h"
#include "console.h"
#include "kavina/library.h"
#include "kavina/pdf_settings_loader.h"
#include "kavina/view_setters.h"
#include "report_source.h"

namespace kavina::host {
namespace {

CString ToLibraryPath(const std::string& path) {
    return RpPathFromNative(std::filesystem::absolute(path).string());
}

std::shared_ptr<tsPdfExportSettings> MakePdfSettings(const std::optional<std::string>& settingsFile) {
    auto settings = std::make_shared<tsPdfExportSettings>();
    if (settingsFile && !CsPdfSettingsIniLoader(ToLibraryPath(*settingsFile)).Load(settings))
        throw std::runtime_error("cannot read the PDF settings " + *settingsFile);
    settings->Creator = "kavina-report";
    return settings;
}

} // namespace

bool RunExport(CsCommandLine& arguments) {
    const ReportOptions options = ReportOptions::Take(arguments);
    const std::string output = arguments.Take("-o").value_or("");
    const std::optional<std::string> settingsFile = arguments.Take("--pdf-settings");
    arguments.Finish();
    if (output.empty())
        throw CsUsageError("-o FILE is missing");

    CsConsole console;
    const auto settings = MakePdfSettings(settingsFile);
    CsReportSource source(options);
    const std::optional<Report> report = source.Open();
    if (!report)
        return false;

    RpSetRunObserver(report->view.get(), &console);
    RpSetPDFExportSettings(report->view.get(), settings);
    if (RpExportToFile(report->view.get(), ToLibraryPath(output)))
        return true;

    if (!settings->ExportError.IsEmpty() && !console.WasInterrupted())
        console.ShowMessage(settings->ExportError, MessageIcon::Stop);
    return false;
}

} // namespace kavina::host
