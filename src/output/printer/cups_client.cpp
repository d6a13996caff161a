#include "output/printer/cups_client.h"

#include "platform/values/scope.h"
#include "toolkit/text/format.h"

#include <cups/cups.h>

#include <algorithm>
#include <fstream>

namespace kavina {
namespace {

using Step = CsPrintException::Step;
using Connection = std::unique_ptr<http_t, CsFreeWith<httpClose>>;
using Response = std::unique_ptr<ipp_t, CsFreeWith<ippDelete>>;
using Options = std::vector<std::pair<const char*, std::string>>;

constexpr int kConnectMilliseconds = 5000;
constexpr double kAnswerSeconds = 60;
constexpr std::size_t kBlockSize = std::size_t{64} * 1024;
/// CUPS measures in hundredths of a millimetre.
constexpr int kCupsUnits = 10;

constexpr const char* kAttributes[] = {"printer-name",    "device-uri",      "media-default",
                                       "sides-supported", "color-supported", "copies-supported"};

Connection Connect() {
    Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 kConnectMilliseconds, nullptr));
    if (http)
        httpSetTimeout(http.get(), kAnswerSeconds, nullptr, nullptr);
    return http;
}

/// Null after a refusal.
Response Ask(http_t* http, ipp_op_t operation, const char* printer) {
    ipp_t* request = ippNewRequest(operation);
    if (printer) {
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                         "/printers/%s", printer);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    }
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", std::size(kAttributes),
                  nullptr, kAttributes);
    Response response(cupsDoRequest(http, request, "/"));
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING ? std::move(response) : nullptr;
}

ipp_attribute_t* Find(const Response& response, const char* name) {
    return ippFindAttribute(response.get(), name, IPP_TAG_ZERO);
}

std::string TextOf(const Response& response, const char* name) {
    const char* text = ippGetString(Find(response, name), 0, nullptr);
    return text ? text : "";
}

PrinterMedia MediaOfName(const std::string& name) {
    const pwg_media_t* media = pwgMediaForPWG(name.c_str());
    if (!media || media->width < kCupsUnits || media->length < kCupsUnits)
        return MediaOfSize(kA4Size);
    return {name, {media->width / kCupsUnits, media->length / kCupsUnits}};
}

std::optional<PrinterInfo> Describe(const Response& response) {
    if (!response || !Find(response, "printer-name"))
        return std::nullopt;
    PrinterInfo printer{.name = CString::FromUtf8(TextOf(response, "printer-name")),
                        .port = CString::FromUtf8(TextOf(response, "device-uri")),
                        .defaultMedia = MediaOfName(TextOf(response, "media-default"))};
    printer.duplex = ippContainsString(Find(response, "sides-supported"), CUPS_SIDES_TWO_SIDED_PORTRAIT) != 0;
    if (ipp_attribute_t* color = Find(response, "color-supported"))
        printer.color = ippGetBoolean(color, 0) != 0;
    if (ipp_attribute_t* copies = Find(response, "copies-supported"))
        ippGetRange(copies, 0, &printer.maxCopies);
    return printer;
}

Options OptionsOf(const PrinterSettings& settings) {
    Options options{
        {CUPS_MEDIA, settings.media.name},
        {CUPS_ORIENTATION, settings.landscape ? CUPS_ORIENTATION_LANDSCAPE : CUPS_ORIENTATION_PORTRAIT},
        {CUPS_COPIES, std::to_string(settings.copies)},
        // Forms and labels must land on the millimetre.
        {"print-scaling", "none"}};
    if (settings.duplex == Duplex::Simplex)
        options.emplace_back(CUPS_SIDES, CUPS_SIDES_ONE_SIDED);
    else if (settings.duplex == Duplex::Vertical)
        options.emplace_back(CUPS_SIDES, CUPS_SIDES_TWO_SIDED_PORTRAIT);
    else if (settings.duplex == Duplex::Horizontal)
        options.emplace_back(CUPS_SIDES, CUPS_SIDES_TWO_SIDED_LANDSCAPE);
    if (!settings.color)
        options.emplace_back(CUPS_PRINT_COLOR_MODE, CUPS_PRINT_COLOR_MODE_MONOCHROME);
    return options;
}

/// A job of one document. Unless it is finished it is withdrawn, so that no half of a report is printed.
class CsSpooledJob {
public:
    CsSpooledJob(const CString& printer, const CString& title, const Options& options)
        : m_http(Connect()), m_printer(printer.ToUtf8()), m_title(title.Left(kMaxTitle).ToUtf8()) {
        if (!m_http)
            throw CsPrintException(Step::Open, IPP_STATUS_ERROR_SERVICE_UNAVAILABLE,
                                   u8"Tiskový server neodpovídá.");
        cups_option_t* list = nullptr;
        int count = 0;
        for (const auto& [name, value] : options)
            count = cupsAddOption(name, value.c_str(), count, &list);
        m_id = cupsCreateJob(m_http.get(), m_printer.c_str(), m_title.c_str(), count, list);
        cupsFreeOptions(count, list);
        if (m_id == 0)
            Fail(cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND ? Step::Open : Step::Start);
    }

    ~CsSpooledJob() {
        if (m_finished)
            return;
        // The job's own connection may be in the middle of a request.
        m_http = Connect();
        if (m_http)
            cupsCancelJob2(m_http.get(), m_printer.c_str(), m_id, 0);
    }

    void Start(const char* format) {
        if (cupsStartDocument(m_http.get(), m_printer.c_str(), m_id, m_title.c_str(), format, 1) !=
            HTTP_STATUS_CONTINUE)
            Fail(Step::Start);
    }

    void Write(std::string_view bytes) {
        if (!bytes.empty() &&
            cupsWriteRequestData(m_http.get(), bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE)
            Fail(Step::Write);
    }

    void Finish() {
        if (cupsFinishDocument(m_http.get(), m_printer.c_str()) > IPP_STATUS_OK_CONFLICTING)
            Fail(Step::End);
        m_finished = true;
    }

private:
    /// A name may have 255 bytes, and a character takes up to three.
    static constexpr int kMaxTitle = 85;

    [[noreturn]] static void Fail(Step step) {
        const char* reason = cupsLastErrorString();
        throw CsPrintException(step, cupsLastError(), CString::FromUtf8(reason ? reason : ""));
    }

    Connection m_http;
    std::string m_printer;
    std::string m_title;
    int m_id = 0;
    bool m_finished = false;
};

} // namespace

std::optional<PrinterInfo> QueryPrinter(const CString& name) {
    const Connection http = name.IsEmpty() ? nullptr : Connect();
    if (!http)
        return std::nullopt;
    return Describe(Ask(http.get(), IPP_OP_GET_PRINTER_ATTRIBUTES, name.ToUtf8().c_str()));
}

std::optional<PrinterInfo> QueryDefaultPrinter() {
    const Connection http = Connect();
    if (!http)
        return std::nullopt;
    if (cups_dest_t* chosen = cupsGetNamedDest(http.get(), nullptr, nullptr)) {
        const CsScopeExit release([chosen] { cupsFreeDests(1, chosen); });
        return Describe(Ask(http.get(), IPP_OP_GET_PRINTER_ATTRIBUTES, chosen->name));
    }
    const Response all = Ask(http.get(), IPP_OP_CUPS_GET_PRINTERS, nullptr);
    const bool several =
        all && Find(all, "printer-name") && ippFindNextAttribute(all.get(), "printer-name", IPP_TAG_ZERO);
    return several ? std::nullopt : Describe(all);
}

std::vector<CString> ListPrinters() {
    const Connection http = Connect();
    const Response all = http ? Ask(http.get(), IPP_OP_CUPS_GET_PRINTERS, nullptr) : nullptr;
    std::vector<CString> names;
    for (ipp_attribute_t* name = all ? Find(all, "printer-name") : nullptr; name;
         name = ippFindNextAttribute(all.get(), "printer-name", IPP_TAG_ZERO))
        names.push_back(CString::FromUtf8(ippGetString(name, 0, nullptr)));
    std::ranges::sort(names);
    return names;
}

PrinterMedia MediaOfSize(CSize size) {
    const pwg_media_t* media = pwgMediaForSize(size.cx * kCupsUnits, size.cy * kCupsUnits);
    if (media && !std::string_view(media->pwg).starts_with("custom_"))
        return {media->pwg, size};
    return {FormatInvariant("Custom.%gx%gmm", size.cx / 10.0, size.cy / 10.0).Bytes(), size};
}

void SubmitPdfJob(const CString& printer, const PrinterSettings& settings, const CString& title,
                  const std::filesystem::path& pdf) {
    CsSpooledJob job(printer, title, OptionsOf(settings));
    job.Start(CUPS_FORMAT_PDF);
    std::ifstream file(pdf, std::ios::binary);
    std::vector<char> block(kBlockSize);
    while (file.read(block.data(), std::ssize(block)) || file.gcount() > 0)
        job.Write({block.data(), static_cast<std::size_t>(file.gcount())});
    if (!file.eof())
        throw CsPrintException(Step::Write, IPP_STATUS_ERROR_DOCUMENT_ACCESS,
                               u8"Tiskovou úlohu nelze přečíst.");
    job.Finish();
}

void SubmitRawJob(const CString& printer, const CString& title, std::string_view bytes, int copies) {
    CsSpooledJob job(printer, title, {{CUPS_COPIES, "1"}});
    job.Start(CUPS_FORMAT_RAW);
    for (int copy = 0; copy < copies; ++copy)
        job.Write(bytes);
    job.Finish();
}

} // namespace kavina
