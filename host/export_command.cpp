#include "commands.h"
#include "console.h"
#include "kavina/library.h"
#include "kavina/pdf_settings_loader.h"
#include "kavina/view_setters.h"
#include "report_source.h"

#include <iostream>

namespace kavina::host {
namespace {

namespace fs = std::filesystem;

CString ToLibraryPath(const fs::path& path) {
    return RpPathFromNative(fs::absolute(path).string());
}

std::shared_ptr<tsPdfExportSettings> MakePdfSettings(const std::optional<std::string>& settingsFile) {
    auto settings = std::make_shared<tsPdfExportSettings>();
    if (settingsFile && !CsPdfSettingsIniLoader(ToLibraryPath(*settingsFile)).Load(settings))
        throw std::runtime_error("--pdf-settings " + *settingsFile + ": nastavení PDF nelze přečíst");
    settings->Creator = "kavina-report";
    return settings;
}

/// A folder, to be made when its name ends in "/", gets a file for each recipient.
bool NamesFolder(const std::string& output) {
    return output.ends_with('/') || fs::is_directory(output);
}

/// A tab or a line break in an address would forge a line of the listing.
bool HoldsControlCharacter(const CString& text) {
    return std::ranges::any_of(
        text, [](char byte) { return static_cast<unsigned char>(byte) < ' ' || byte == '\x7F'; });
}

/// One file for each recipient, "LAYOUT.pdf", "LAYOUT(2).pdf" and so on, which never replace a file. Each is
/// written out with its e-mail addresses and record ids, as it is made. A recipient whose address holds a
/// control character is refused: its file is removed and the run fails.
bool ExportByRecipient(const Report& report, const ReportOptions& options, const fs::path& folder,
                       tsPdfExportSettings& settings, CsConsole& console) {
    std::error_code error;
    const bool made = fs::create_directories(folder, error);
    if (error)
        throw std::runtime_error("nelze vytvořit složku " + folder.string() + ": " + error.message());
    settings.FileName = ToLibraryPath(folder / options.layout.stem().replace_extension(".pdf"));
    settings.SetupBatch();
    const bool done = RpSendCommand(report.view.get(), ReportCommand::ExportPdfByGroup);
    if (made && fs::is_empty(folder, error))
        fs::remove(folder, error);
    bool listed = true;
    for (const tsPDFGroupInfo& group : settings.Groups.Items()) {
        if (HoldsControlCharacter(group.email) || HoldsControlCharacter(group.deliveryEmail)) {
            fs::remove(RpPathToNative(group.file), error);
            console.ShowMessage(
                group.file + ": the e-mail of this recipient holds a control character; the file is not kept",
                MessageIcon::Stop);
            listed = false;
            continue;
        }
        std::string ids;
        for (const std::int32_t id : group.recordIds.Items())
            ids += (ids.empty() ? "" : ",") + std::to_string(id);
        std::cout << RpPathToNative(group.file) << '\t' << group.email.ToUtf8() << '\t'
                  << group.deliveryEmail.ToUtf8() << '\t' << ids << '\n';
    }
    return done && listed;
}

} // namespace

bool RunExport(CsCommandLine& arguments) {
    const ReportOptions options = ReportOptions::Take(arguments);
    const std::string output = arguments.Take("-o").value_or("");
    const std::optional<std::string> settingsFile = arguments.Take("--pdf-settings");
    arguments.Finish();
    if (output.empty())
        throw CsUsageError("chybí -o FILE");

    CsConsole console;
    const auto settings = MakePdfSettings(settingsFile);
    CsReportSource source(options);
    console.HoldMessages();
    const std::optional<Report> report = source.Open();
    if (!report)
        options.NameFailedConditions(console);
    console.ReleaseMessages();
    if (!report)
        return false;

    RpSetRunObserver(report->view.get(), &console);
    RpSetPDFExportSettings(report->view.get(), settings);
    if (NamesFolder(output) ? ExportByRecipient(*report, options, output, *settings, console)
                            : RpExportToFile(report->view.get(), ToLibraryPath(output)))
        return true;

    if (!settings->ExportError.IsEmpty() && !console.WasInterrupted())
        console.ShowMessage(settings->ExportError, MessageIcon::Stop);
    return false;
}

} // namespace kavina::host
