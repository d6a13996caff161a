#include "commands.h"
#include "console.h"
#include "kavina/library.h"
#include "kavina/pdf_settings_loader.h"
#include "kavina/view_setters.h"
#include "report_source.h"
#include "text_codes.h"

#include <QList>
#include <QString>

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

/// The one rule for every field of the listing: well-formed UTF-8 without a control character (C0, DEL or
/// C1), a line or paragraph separator or a format character (bidi marks, zero-width characters, the byte
/// order mark, the soft hyphen), so that no field can forge another field or line, or read as another.
bool BreaksListing(QChar unit) {
    return unit.category() == QChar::Other_Control || unit.category() == QChar::Other_Format ||
           unit == QChar::LineSeparator || unit == QChar::ParagraphSeparator;
}

bool IsListable(std::string_view utf8) {
    const QString text = QString::fromUtf8(utf8.data(), std::ssize(utf8));
    if (text.toUtf8().toStdString() != utf8)
        return false;
    return std::ranges::none_of(text, BreaksListing);
}

constexpr const char* kUnlistable = "řídicí, formátovací nebo neplatný znak, který výpis souborů nepojme";

/// A field that the listing cannot hold, for a message: each character that breaks it, and each byte that
/// is no UTF-8, as its code, so that the message stays one line and shows what is wrong.
std::string Shown(std::string_view utf8) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string shown;
    while (!utf8.empty()) {
        const auto lead = static_cast<unsigned char>(utf8.front());
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view sequence = utf8.substr(0, std::min(length, utf8.size()));
        const QString text = QString::fromUtf8(sequence.data(), std::ssize(sequence));
        if (sequence == kByteOrderMark) {
            shown += CodeOf(0xFEFF);
        } else if (text.toUtf8().toStdString() != sequence) {
            shown += CodeOf(kUnkeptByte + lead);
            utf8.remove_prefix(1);
            continue;
        } else {
            shown += std::ranges::any_of(text, BreaksListing) ? CodeOf(text.toUcs4().front())
                                                              : std::string(sequence);
        }
        utf8.remove_prefix(sequence.size());
    }
    return shown;
}

std::string ListedPath(const CString& path) {
    return RpPathToNative(path);
}

/// Tells the console of the run, and writes out each recipient's file as soon as it is in place, so that what
/// landed is known also of an export that a signal then stops, however soon the program ends. A recipient
/// whose address the listing could not hold is refused at the end: its file is removed then, so that its name
/// is taken by no other recipient meanwhile.
class CsRecipientListing final : public IRunObserver {
public:
    CsRecipientListing(const tsPdfExportSettings& settings, CsConsole& console)
        : m_settings(settings), m_console(console) {}

    /// Removes the refused recipients' files, says why, and gives whether there were none.
    bool RemoveRefused() {
        for (const Refused& refused : m_refused) {
            std::error_code error;
            fs::remove(RpPathToNative(refused.file), error);
            m_console.ShowMessage(CString::FromUtf8(refused.message), MessageIcon::Stop);
        }
        return m_refused.empty();
    }

    bool Pump() override { return m_console.Pump(); }
    void OnPagesOffered(int pages) override { m_console.OnPagesOffered(pages); }
    void OnNoRecords() override { m_console.OnNoRecords(); }
    void OnStatusText(const CString& text) override { m_console.OnStatusText(text); }

    void OnFileWritten(const CString&) override {
        const tsPDFGroupInfo& group = m_settings.Groups.Items().back();
        std::string ids;
        for (const std::int32_t id : group.recordIds.Items())
            ids += (ids.empty() ? "" : ",") + std::to_string(id);
        const std::string fields[] = {ListedPath(group.file), group.email.ToUtf8(),
                                      group.deliveryEmail.ToUtf8(), ids};
        const auto refuse = [&](const std::string& why) {
            m_refused.push_back({group.file, Shown(fields[0]) + ": odběratel má v údaji „" + why +
                                                 "; soubor se neponechává"});
        };
        const char32_t unkept[] = {0, group.emailUnkept, group.deliveryEmailUnkept, 0};
        if (const auto lost = std::ranges::find_if(unkept, [](char32_t code) { return code != 0; });
            lost != std::end(unkept))
            return refuse(Shown(fields[lost - std::begin(unkept)]) + "“ místo " +
                          (IsByte(*lost) ? "bajtu " : "znaku ") + CodeOf(*lost) +
                          " z dat či sestavy jiný nebo žádný, neboť jej kódová stránka 1250 nepojme");
        if (const auto broken = std::ranges::find_if_not(fields, IsListable); broken != std::end(fields))
            return refuse(Shown(*broken) + "“ " + kUnlistable);
        // Flushed, since a program that a signal ends in time does not flush its buffers.
        std::cout << fields[0] << '\t' << fields[1] << '\t' << fields[2] << '\t' << fields[3] << std::endl;
    }

private:
    struct Refused {
        CString file;
        std::string message;
    };

    const tsPdfExportSettings& m_settings;
    CsConsole& m_console;
    std::vector<Refused> m_refused;
};

/// One file for each recipient, "LAYOUT.pdf", "LAYOUT(2).pdf" and so on, each taking a name that no file
/// has, whatever other exports write into the folder meanwhile. Each is written out with its e-mail addresses
/// and record ids as it lands. A name that the listing could not hold is refused before anything is made; a
/// recipient whose address it could not hold is refused, and the run fails.
bool ExportByRecipient(const Report& report, const ReportOptions& options, const fs::path& folder,
                       tsPdfExportSettings& settings, CsConsole& console) {
    settings.FileName = ToLibraryPath(folder / options.layout.stem().replace_extension(".pdf"));
    if (!IsListable(ListedPath(settings.FileName)))
        throw std::runtime_error("název souboru " + Shown(ListedPath(settings.FileName)) + " obsahuje " +
                                 kUnlistable);
    std::error_code error;
    const bool made = fs::create_directories(folder, error);
    if (error)
        throw std::runtime_error("nelze vytvořit složku " + folder.string() + ": " + error.message());
    settings.SetupBatch();
    CsRecipientListing listing(settings, console);
    RpSetRunObserver(report.view.get(), &listing);
    const bool done = RpSendCommand(report.view.get(), ReportCommand::ExportPdfByGroup);
    RpSetRunObserver(report.view.get(), &console);
    const bool allListed = listing.RemoveRefused();
    if (made && fs::is_empty(folder, error))
        fs::remove(folder, error);
    return done && allListed;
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
        source.NameFailedConditions();
    console.ReleaseMessages();
    if (!report)
        return false;

    RpSetRunObserver(report->view.get(), &console);
    RpSetPDFExportSettings(report->view.get(), settings);
    if (!NamesFolder(output))
        WatchOutput(output);
    if (NamesFolder(output) ? ExportByRecipient(*report, options, output, *settings, console)
                            : RpExportToFile(report->view.get(), ToLibraryPath(output)))
        return true;

    if (!settings->ExportError.IsEmpty() && !console.WasInterrupted())
        console.ShowMessage(settings->ExportError, MessageIcon::Stop);
    return false;
}

} // namespace kavina::host
