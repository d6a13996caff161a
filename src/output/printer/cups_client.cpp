/*
 * Asks the print server about its queues and sends it print jobs, through libcups functions found
 * at run time. A query opens a connection, sends one IPP request for a fixed list of attributes
 * and turns the answer into a PrinterInfo. A job is an object that lives for one submission:
 * constructing it creates the job on the server, then the document is started, written in pieces
 * and finished, in that order. If an exception ends the submission before the finish, the
 * destructor withdraws the job. Printer names may carry an instance after a slash, which selects
 * saved options and is cut off before the server is asked.
 */
#include "output/printer/cups_client.h"

#include "platform/system/shared_object.h"
#include "platform/values/scope.h"
#include "toolkit/text/format.h"

#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace kavina {
namespace {

using Step = CsPrintException::Step;

/// The functions of libcups, which is loaded only to print: it brings some twenty libraries of its own.
struct CsCupsFunctions : CsLibraryFunctions {
    // The base is constructed before the members, so each of them can take *this in its
    // initializer.
    CsCupsFunctions() : CsLibraryFunctions("libcups.so.2") {}
    // The leading :: picks the global function, which the member of the same name would otherwise
    // hide. The CUPS header thus supplies the type, and the string must spell the same function,
    // since no compiler check ties the two together.
    Function<decltype(&::cupsAddOption)> cupsAddOption{*this, "cupsAddOption"};
    Function<decltype(&::cupsCancelJob2)> cupsCancelJob2{*this, "cupsCancelJob2"};
    Function<decltype(&::cupsCreateJob)> cupsCreateJob{*this, "cupsCreateJob"};
    Function<decltype(&::cupsDoRequest)> cupsDoRequest{*this, "cupsDoRequest"};
    Function<decltype(&::cupsEncryption)> cupsEncryption{*this, "cupsEncryption"};
    Function<decltype(&::cupsFinishDocument)> cupsFinishDocument{*this, "cupsFinishDocument"};
    Function<decltype(&::cupsFreeDests)> cupsFreeDests{*this, "cupsFreeDests"};
    Function<decltype(&::cupsFreeOptions)> cupsFreeOptions{*this, "cupsFreeOptions"};
    Function<decltype(&::cupsGetOption)> cupsGetOption{*this, "cupsGetOption"};
    Function<decltype(&::cupsGetDest)> cupsGetDest{*this, "cupsGetDest"};
    Function<decltype(&::cupsGetDests2)> cupsGetDests2{*this, "cupsGetDests2"};
    Function<decltype(&::cupsGetNamedDest)> cupsGetNamedDest{*this, "cupsGetNamedDest"};
    Function<decltype(&::cupsLastError)> cupsLastError{*this, "cupsLastError"};
    Function<decltype(&::cupsLastErrorString)> cupsLastErrorString{*this, "cupsLastErrorString"};
    Function<decltype(&::cupsServer)> cupsServer{*this, "cupsServer"};
    Function<decltype(&::cupsStartDocument)> cupsStartDocument{*this, "cupsStartDocument"};
    Function<decltype(&::cupsUser)> cupsUser{*this, "cupsUser"};
    Function<decltype(&::cupsWriteRequestData)> cupsWriteRequestData{*this, "cupsWriteRequestData"};
    // Spelled out: the declaration's format attribute may not go into a template argument.
    using AssembleUri = http_uri_status_t (*)(http_uri_coding_t, char*, int, const char*, const char*,
                                              const char*, int, const char*, ...);
    Function<AssembleUri> httpAssembleURIf{*this, "httpAssembleURIf"};
    Function<decltype(&::httpClose)> httpClose{*this, "httpClose"};
    Function<decltype(&::httpConnect2)> httpConnect2{*this, "httpConnect2"};
    Function<decltype(&::httpSetTimeout)> httpSetTimeout{*this, "httpSetTimeout"};
    Function<decltype(&::ippAddString)> ippAddString{*this, "ippAddString"};
    Function<decltype(&::ippAddStrings)> ippAddStrings{*this, "ippAddStrings"};
    Function<decltype(&::ippContainsString)> ippContainsString{*this, "ippContainsString"};
    Function<decltype(&::ippDelete)> ippDelete{*this, "ippDelete"};
    Function<decltype(&::ippFindAttribute)> ippFindAttribute{*this, "ippFindAttribute"};
    Function<decltype(&::ippFindNextAttribute)> ippFindNextAttribute{*this, "ippFindNextAttribute"};
    Function<decltype(&::ippGetBoolean)> ippGetBoolean{*this, "ippGetBoolean"};
    Function<decltype(&::ippGetCount)> ippGetCount{*this, "ippGetCount"};
    Function<decltype(&::ippGetInteger)> ippGetInteger{*this, "ippGetInteger"};
    Function<decltype(&::ippGetRange)> ippGetRange{*this, "ippGetRange"};
    Function<decltype(&::ippGetString)> ippGetString{*this, "ippGetString"};
    Function<decltype(&::ippNewRequest)> ippNewRequest{*this, "ippNewRequest"};
    Function<decltype(&::ippPort)> ippPort{*this, "ippPort"};
    Function<decltype(&::pwgMediaForPWG)> pwgMediaForPWG{*this, "pwgMediaForPWG"};
    Function<decltype(&::pwgMediaForSize)> pwgMediaForSize{*this, "pwgMediaForSize"};
};

// The table is built at the first call and kept until the program ends. Completeness is tested at
// each call, so after a failed load every later call throws as well, with the loader's message as
// the reason.
const CsCupsFunctions& Cups() {
    static const CsCupsFunctions functions;
    if (!functions.IsComplete())
        throw CsPrintException(Step::Open, IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, functions.GetError());
    return functions;
}

// A unique_ptr skips its deleter for null, so a failed connection costs no call here.
struct CsCloseHttp {
    void operator()(http_t* http) const { Cups().httpClose(http); }
};

struct CsDeleteIpp {
    void operator()(ipp_t* ipp) const { Cups().ippDelete(ipp); }
};

using Connection = std::unique_ptr<http_t, CsCloseHttp>;
using Response = std::unique_ptr<ipp_t, CsDeleteIpp>;
using Options = std::vector<std::pair<const char*, std::string>>;

// Limits the wait for a connection to five seconds, so that a server that does not respond cannot
// hold the caller for long.
constexpr int kConnectMilliseconds = 5000;
// The limit for a single wait on an open connection. It is set without a callback, so nothing can
// extend the wait once it runs out.
constexpr double kAnswerSeconds = 60;
constexpr std::size_t kBlockSize = std::size_t{64} * 1024;
/// CUPS measures in hundredths of a millimetre.
constexpr int kCupsUnits = 10;

// The attributes that Ask requests. Whatever Describe and DescribeState read must be listed here,
// or the server may leave it out and the field silently keeps its default.
constexpr const char* kAttributes[] = {
    "printer-name",     "device-uri",    "media-default",         "sides-supported",      "color-supported",
    "copies-supported", "printer-state", "printer-state-message", "printer-state-reasons"};

// Null when no server answers; callers test for that before they use the connection.
Connection Connect() {
    Connection http(Cups().httpConnect2(Cups().cupsServer(), Cups().ippPort(), nullptr, AF_UNSPEC,
                                        Cups().cupsEncryption(), 1, kConnectMilliseconds, nullptr));
    if (http)
        Cups().httpSetTimeout(http.get(), kAnswerSeconds, nullptr, nullptr);
    return http;
}

/// A printer as `lp -d` names it: a queue, or "queue/instance" for the options saved under that name.
struct Destination {
    explicit Destination(const CString& name) : queue(name.ToUtf8()) {
        // The last slash divides the name: "office/draft" gives the queue "office" and the
        // instance "draft", and "a/b/c" gives "a/b" and "c". The instance is copied out before the
        // queue is shortened, which would destroy it.
        if (const std::size_t slash = queue.rfind('/'); slash != std::string::npos) {
            instance = queue.substr(slash + 1);
            queue.resize(slash);
        }
    }

    /// One that the library chose, which may be an instance that nobody saved.
    explicit Destination(const cups_dest_t& chosen)
        : queue(chosen.name), instance(chosen.instance ? chosen.instance : "") {}

    // The library takes null, not an empty string, for a destination without an instance. A name
    // that ends in a slash therefore counts as the plain queue.
    const char* Instance() const { return instance.empty() ? nullptr : instance.c_str(); }

    std::string queue;
    std::string instance;
};

// For a single destination that the library allocated. A list from cupsGetDests2 has to be freed
// with its own count instead.
struct CsFreeDestination {
    void operator()(cups_dest_t* destination) const { Cups().cupsFreeDests(1, destination); }
};

/// What the user saved for a destination, in `~/.cups/lpoptions` or the system's. An instance has nothing
/// unless it was saved.
std::unique_ptr<cups_dest_t, CsFreeDestination> SavedDestination(http_t* http, const Destination& name) {
    if (name.Instance()) {
        // Asked by name, the library makes up an instance that nobody saved.
        cups_dest_t* all = nullptr;
        const int count = Cups().cupsGetDests2(http, &all);
        // The pointer found lies inside the list, so it is reduced to a yes or no before the list
        // is freed.
        const bool saved = Cups().cupsGetDest(name.queue.c_str(), name.Instance(), count, all) != nullptr;
        Cups().cupsFreeDests(count, all);
        if (!saved)
            return nullptr;
    }
    return std::unique_ptr<cups_dest_t, CsFreeDestination>(
        Cups().cupsGetNamedDest(http, name.queue.c_str(), name.Instance()));
}

/// Null after a refusal.
Response Ask(http_t* http, ipp_op_t operation, const char* printer) {
    // The request is not freed here, because cupsDoRequest does that whether or not it succeeds.
    // The response belongs to the caller and goes into a Response at once.
    ipp_t* request = Cups().ippNewRequest(operation);
    // Without a printer the request names no queue, as suits the operations that list all printers
    // or ask for the default.
    if (printer) {
        char uri[HTTP_MAX_URI];
        Cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                                Cups().ippPort(), "/printers/%s", printer);
        Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    }
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                        Cups().cupsUser());
    Cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                         std::size(kAttributes), nullptr, kAttributes);
    Response response(Cups().cupsDoRequest(http, request, "/"));
    // The successful IPP codes are the lowest ones and end with OK_CONFLICTING, so one comparison
    // covers them. A response that came with an error code is freed here, and the caller sees
    // null.
    return Cups().cupsLastError() <= IPP_STATUS_OK_CONFLICTING ? std::move(response) : nullptr;
}

// Finds the first attribute of that name, of any type. The search also sets the position inside
// the response from which ippFindNextAttribute goes on.
ipp_attribute_t* Find(const Response& response, const char* name) {
    return Cups().ippFindAttribute(response.get(), name, IPP_TAG_ZERO);
}

// The first value of the attribute. A missing attribute gives a null text from the library and so
// an empty string here.
std::string TextOf(const Response& response, const char* name) {
    const char* text = Cups().ippGetString(Find(response, name), 0, nullptr);
    return text ? text : "";
}

PrinterMedia MediaOfName(const std::string& name) {
    const pwg_media_t* media = Cups().pwgMediaForPWG(name.c_str());
    // The table counts in hundredths of a millimetre: 21000 by 29700 becomes 2100 by 2970 in
    // tenths. A name that the library cannot resolve, or a side under a tenth of a millimetre,
    // which would become 0 in the division, gives A4.
    if (!media || media->width < kCupsUnits || media->length < kCupsUnits)
        return MediaOfSize(kA4Size);
    return {name, {media->width / kCupsUnits, media->length / kCupsUnits}};
}

/// The operator's message, as `cupsdisable -r` gives it, or else the state's keywords.
CString DescribeState(const Response& response) {
    if (const std::string message = TextOf(response, "printer-state-message"); !message.empty())
        return CString::FromUtf8(message);
    CString reasons;
    ipp_attribute_t* attribute = Find(response, "printer-state-reasons");
    // The keyword "none" stands for no reason and is left out. The values "media-empty" and
    // "toner-low" give "media-empty, toner-low", and "none" alone gives an empty text.
    for (int index = 0; attribute && index < Cups().ippGetCount(attribute); ++index) {
        const char* reason = Cups().ippGetString(attribute, index, nullptr);
        if (reason && std::string_view(reason) != "none")
            reasons += (reasons.IsEmpty() ? "" : ", ") + CString::FromUtf8(reason);
    }
    return reasons;
}

// Accepts null, so that the result of Ask can be passed straight in. Where the response holds
// several printers, the first of each attribute is read, so the caller must make sure that it
// describes one queue.
std::optional<PrinterInfo> Describe(const Response& response) {
    if (!response || !Find(response, "printer-name"))
        return std::nullopt;
    PrinterInfo printer{.name = CString::FromUtf8(TextOf(response, "printer-name")),
                        .port = CString::FromUtf8(TextOf(response, "device-uri")),
                        .defaultMedia = MediaOfName(TextOf(response, "media-default"))};
    // The long-edge value alone decides whether the queue counts as able to print on both sides.
    printer.duplex =
        Cups().ippContainsString(Find(response, "sides-supported"), CUPS_SIDES_TWO_SIDED_PORTRAIT) != 0;
    // This attribute and the next two are tested before they are read, so that a queue which does
    // not report them keeps the defaults of PrinterInfo: colour, one copy, not stopped.
    if (ipp_attribute_t* color = Find(response, "color-supported"))
        printer.color = Cups().ippGetBoolean(color, 0) != 0;
    // The upper end of the range goes into maxCopies, and the lower one, which is the return
    // value, is dropped: 1 to 99 gives 99.
    if (ipp_attribute_t* copies = Find(response, "copies-supported"))
        Cups().ippGetRange(copies, 0, &printer.maxCopies);
    if (ipp_attribute_t* state = Find(response, "printer-state"))
        printer.stopped = Cups().ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    printer.stateReason = DescribeState(response);
    return printer;
}

// Options set here win over those that the user saved, because AddSavedOptions fills in just the
// names that are absent. What the report has no opinion on must therefore be left out rather than
// sent with a default value.
Options OptionsOf(const PrinterSettings& settings) {
    Options options{
        {CUPS_MEDIA, settings.media.name},
        {CUPS_ORIENTATION, settings.landscape ? CUPS_ORIENTATION_LANDSCAPE : CUPS_ORIENTATION_PORTRAIT},
        {CUPS_COPIES, std::to_string(settings.copies)},
        // Forms and labels must land on the millimetre.
        {"print-scaling", "none"}};
    // Duplex::PrinterDefault matches no branch, so no sides are sent and the saved option or the
    // queue's own default applies.
    if (settings.duplex == Duplex::Simplex)
        options.emplace_back(CUPS_SIDES, CUPS_SIDES_ONE_SIDED);
    else if (settings.duplex == Duplex::Vertical)
        options.emplace_back(CUPS_SIDES, CUPS_SIDES_TWO_SIDED_PORTRAIT);
    else if (settings.duplex == Duplex::Horizontal)
        options.emplace_back(CUPS_SIDES, CUPS_SIDES_TWO_SIDED_LANDSCAPE);
    // Colour is not requested explicitly: a saved colour mode still takes effect when the setting
    // is true.
    if (!settings.color)
        options.emplace_back(CUPS_PRINT_COLOR_MODE, CUPS_PRINT_COLOR_MODE_MONOCHROME);
    return options;
}

/// A job of one document. Unless it is finished it is withdrawn, so that no half of a report is printed.
class CsSpooledJob {
public:
    // Connects, collects the options and creates the job, still without a document. If any step
    // throws, the destructor does not run, since the object was never completed; the connection is
    // then closed by its own member, and there is no job to withdraw.
    CsSpooledJob(const CString& printer, const CString& title, const Options& options)
        : m_http(Connect()), m_name(printer), m_printer(Destination(printer).queue),
          m_title(title.Left(kMaxTitle).ToUtf8()) {
        if (!m_http)
            throw CsPrintException(Step::Open, IPP_STATUS_ERROR_SERVICE_UNAVAILABLE,
                                   u8"Tiskový server neodpovídá.");
        // The library may move the list whenever an option is added, so the helpers get the
        // address of the pointer and return the new count. Both must stay current, because the
        // scope exit frees with them.
        cups_option_t* list = nullptr;
        int count = 0;
        // Also when the saved options refuse the printer.
        const CsScopeExit release([&] { Cups().cupsFreeOptions(count, list); });
        for (const auto& [name, value] : options)
            count = Cups().cupsAddOption(name, value.c_str(), count, &list);
        // The order matters: AddCollation looks for a collation that the user saved, which is in
        // the list only after this call.
        count = AddSavedOptions(count, &list);
        count = AddCollation(count, &list);
        // An id of 0 means that no job was created, and the last error tells why.
        m_id = Cups().cupsCreateJob(m_http.get(), m_printer.c_str(), m_title.c_str(), count, list);
        if (m_id == 0 && Cups().cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
            FailRefused();
        // An unknown queue counts as a failure to open the printer, and anything else as a failure
        // to start the job.
        if (m_id == 0)
            Fail(Cups().cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND ? Step::Open : Step::Start);
    }

    // Runs with m_finished false when Start, Write, Finish or the reading of the document threw.
    // It reports nothing, since an exception is already on its way to the caller.
    ~CsSpooledJob() {
        if (m_finished)
            return;
        // The job's own connection may be in the middle of a request.
        m_http = Connect();
        if (m_http)
            Cups().cupsCancelJob2(m_http.get(), m_printer.c_str(), m_id, 0);
    }

    // Must come before the first Write. The final 1 declares this the last document of the job,
    // and HTTP_STATUS_CONTINUE means that the server is ready for its data.
    void Start(const char* format) {
        if (Cups().cupsStartDocument(m_http.get(), m_printer.c_str(), m_id, m_title.c_str(), format, 1) !=
            HTTP_STATUS_CONTINUE)
            Fail(Step::Start);
    }

    // May be called as often as needed between Start and Finish; the pieces are joined in the
    // order of the calls. An empty piece is skipped.
    void Write(std::string_view bytes) {
        if (!bytes.empty() &&
            Cups().cupsWriteRequestData(m_http.get(), bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE)
            Fail(Step::Write);
    }

    /// Nothing when the queue prints; when it is stopped and the job waits, the reason that it gives.
    std::optional<CString> Finish() {
        if (Cups().cupsFinishDocument(m_http.get(), m_printer.c_str()) > IPP_STATUS_OK_CONFLICTING)
            Fail(Step::End);
        // Set as soon as the server has accepted the document and before the queue is asked for
        // its state, so that trouble with that question can no longer withdraw a good job.
        m_finished = true;
        const std::optional<PrinterInfo> queue =
            Describe(Ask(m_http.get(), IPP_OP_GET_PRINTER_ATTRIBUTES, m_printer.c_str()));
        // A stopped queue without a reason gives an empty text, which is not the same as no value.
        // If the state cannot be learned, the result is the same as for a queue that prints.
        return queue && queue->stopped ? std::optional(queue->stateReason) : std::nullopt;
    }

private:
    /// What the user saved for the queue or its instance goes with the job where the report sets nothing
    /// else, as `lp` sends it. An instance that nobody saved is no printer.
    int AddSavedOptions(int count, cups_option_t** list) const {
        const Destination destination(m_name);
        const auto saved = SavedDestination(m_http.get(), destination);
        if (!saved && destination.Instance())
            throw CsPrintException(Step::Open, IPP_STATUS_ERROR_NOT_FOUND,
                                   FormatText(u8"Tiskárna %s není uložena.", m_name));
        for (int index = 0; saved && index < saved->num_options; ++index) {
            const cups_option_t& option = saved->options[index];
            // If the report sets copies=2 and the user saved copies=5 and collate=false, the
            // copies stay 2 and collate=false is added.
            if (!Cups().cupsGetOption(option.name, count, *list))
                count = Cups().cupsAddOption(option.name, option.value, count, list);
        }
        return count;
    }

    /// Collation is the printer's setting: the copies come collated unless the user saved `collate=false`
    /// or a handling of their own for the queue. Said as the handling, which every printer understands.
    static int AddCollation(int count, cups_option_t** list) {
        constexpr const char* kHandling = "multiple-document-handling";
        if (Cups().cupsGetOption(kHandling, count, *list))
            return count;
        // The option is free text from the user's settings, so the usual spellings of no are
        // accepted in any case: "False", "no" and "OFF" all give uncollated copies. Any other
        // value, or none, gives collated ones.
        const char* collate = Cups().cupsGetOption("collate", count, *list);
        const bool uncollated =
            collate && (CString(collate).EqualsNoCase("false") || CString(collate).EqualsNoCase("no") ||
                        CString(collate).EqualsNoCase("off"));
        return Cups().cupsAddOption(kHandling,
                                    uncollated ? "separate-documents-uncollated-copies"
                                               : "separate-documents-collated-copies",
                                    count, list);
    }

    /// The queue takes no jobs until an operator lets it: says so, and why, as far as it says.
    [[noreturn]] void FailRefused() const {
        // Kept before the queue is asked, because that request replaces the library's last error
        // with its own.
        const int status = Cups().cupsLastError();
        const std::optional<PrinterInfo> queue =
            Describe(Ask(m_http.get(), IPP_OP_GET_PRINTER_ATTRIBUTES, m_printer.c_str()));
        const CString reason = queue ? queue->stateReason : CString();
        throw CsPrintException(Step::Start, status,
                               FormatText(u8"Tiskárna %s nepřijímá úlohy%s.", m_name,
                                          reason.IsEmpty() ? CString() : ": " + reason));
    }

    /// A name may have 255 bytes, and a character takes up to three.
    static constexpr int kMaxTitle = 85;

    // Must directly follow the call that failed: the text and the status come from the library's
    // last error, which the next request overwrites.
    [[noreturn]] static void Fail(Step step) {
        const char* reason = Cups().cupsLastErrorString();
        throw CsPrintException(step, Cups().cupsLastError(), CString::FromUtf8(reason ? reason : ""));
    }

    // Declared first, so that the connection is made before the other members are built and closed
    // after they are gone.
    Connection m_http;
    CString m_name;        ///< As the user gave it, with its instance.
    std::string m_printer; ///< The queue.
    std::string m_title;
    int m_id = 0;
    bool m_finished = false;
};

} // namespace

// An empty name gives nothing without contacting the server. The instance is checked first,
// because the server knows just the queue and would describe it for any instance.
std::optional<PrinterInfo> QueryPrinter(const CString& name) {
    const Connection http = name.IsEmpty() ? nullptr : Connect();
    const Destination destination(name);
    if (!http || (destination.Instance() && !SavedDestination(http.get(), destination)))
        return std::nullopt;
    std::optional<PrinterInfo> printer =
        Describe(Ask(http.get(), IPP_OP_GET_PRINTER_ATTRIBUTES, destination.queue.c_str()));
    // The server answers with the bare queue name. The instance is put back so that the name, when
    // used for a job, finds the same saved options again.
    if (printer && destination.Instance())
        printer->name += "/" + CString::FromUtf8(destination.instance);
    return printer;
}

std::optional<PrinterInfo> QueryDefaultPrinter() {
    const Connection http = Connect();
    if (!http)
        return std::nullopt;
    // With neither name nor instance the library looks up the default itself. Its choice is
    // checked once more through SavedDestination, since it may carry an instance that was never
    // saved.
    if (const std::unique_ptr<cups_dest_t, CsFreeDestination> chosen(
            Cups().cupsGetNamedDest(http.get(), nullptr, nullptr));
        chosen && SavedDestination(http.get(), Destination(*chosen))) {
        std::optional<PrinterInfo> printer =
            Describe(Ask(http.get(), IPP_OP_GET_PRINTER_ATTRIBUTES, chosen->name));
        if (printer && chosen->instance)
            printer->name += "/" + CString::FromUtf8(chosen->instance);
        return printer;
    }
    const Response all = Ask(http.get(), IPP_OP_CUPS_GET_PRINTERS, nullptr);
    // Without a usable default, a single queue is taken. A second "printer-name" means that there
    // are several, and none of them is picked. Describe starts its own searches from the
    // beginning, so the position left here does not matter to it.
    const bool several = all && Find(all, "printer-name") &&
                         Cups().ippFindNextAttribute(all.get(), "printer-name", IPP_TAG_ZERO);
    return several ? std::nullopt : Describe(all);
}

std::vector<CString> ListPrinters() {
    const Connection http = Connect();
    const Response all = http ? Ask(http.get(), IPP_OP_CUPS_GET_PRINTERS, nullptr) : nullptr;
    std::vector<CString> names;
    // Each step continues from where the last search in this response stopped, so the loop must
    // not look for anything else in it.
    for (ipp_attribute_t* name = all ? Find(all, "printer-name") : nullptr; name;
         name = Cups().ippFindNextAttribute(all.get(), "printer-name", IPP_TAG_ZERO))
        names.push_back(CString::FromUtf8(Cups().ippGetString(name, 0, nullptr)));
    std::ranges::sort(names);
    return names;
}

// The connection is closed again at once; no request is sent.
bool IsPrintServerRunning() {
    return Connect() != nullptr;
}

// Meant to be called after the search for a default has failed. It repeats the order of that
// search to name the first setting that was in force.
CString DescribeNoDefaultPrinter() {
    // The print library takes the first of these that is set, and goes no further when it names no printer.
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        const char* name = std::getenv(variable);
        // Empty variables are passed over, and so is PRINTER=lp, which the library ignores too.
        // LPDEST=lp does count.
        if (name && *name && !(std::string_view(variable) == "PRINTER" && std::string_view(name) == "lp"))
            return FormatText(u8"Výchozí tiskárna %s z proměnné %s neexistuje.", CString::FromUtf8(name),
                              CString(variable));
    }
    // Then the one saved with lpoptions, and only then the server's.
    const Connection http = Connect();
    // The server has a default, yet the search found none, so it must have ended earlier, at the
    // one saved with lpoptions.
    if (http && Ask(http.get(), IPP_OP_CUPS_GET_DEFAULT, nullptr))
        return u8"Výchozí tiskárna uložená příkazem lpoptions neexistuje.";
    return u8"Není nastavena výchozí tiskárna.";
}

PrinterMedia MediaOfSize(CSize size) {
    // The library also makes up names for sizes outside its table. These begin with "custom_" and
    // are replaced below by the other form for custom sizes: 1000 by 1500 tenths becomes
    // "Custom.100x150mm". The size returned is the one asked for, in either case.
    const pwg_media_t* media = Cups().pwgMediaForSize(size.cx * kCupsUnits, size.cy * kCupsUnits);
    if (media && !std::string_view(media->pwg).starts_with("custom_"))
        return {media->pwg, size};
    return {FormatInvariant("Custom.%gx%gmm", size.cx / 10.0, size.cy / 10.0).Bytes(), size};
}

std::optional<CString> SubmitPdfJob(const CString& printer, const PrinterSettings& settings,
                                    const CString& title, const std::filesystem::path& pdf) {
    // Declared before the file is read, so that a read error thrown below withdraws the job.
    CsSpooledJob job(printer, title, OptionsOf(settings));
    job.Start(CUPS_FORMAT_PDF);
    std::ifstream file(pdf, std::ios::binary);
    std::vector<char> block(kBlockSize);
    // The last block is usually short: read then reports failure, but gcount still tells how much
    // arrived. A file of 150000 bytes goes out as 65536, 65536 and 18928, and the next attempt
    // yields 0 and ends the loop.
    while (file.read(block.data(), std::ssize(block)) || file.gcount() > 0)
        job.Write({block.data(), static_cast<std::size_t>(file.gcount())});
    // A loop that ended without reaching the end of the file met a read error, or the file could
    // not be opened at all.
    if (!file.eof())
        throw CsPrintException(Step::Write, IPP_STATUS_ERROR_DOCUMENT_ACCESS,
                               u8"Tiskovou úlohu nelze přečíst.");
    return job.Finish();
}

std::optional<CString> SubmitRawJob(const CString& printer, const CString& title, std::string_view bytes,
                                    int copies) {
    // The copies are made by repeating the bytes below. One copy is set explicitly, or else a
    // number saved for the queue would multiply them.
    CsSpooledJob job(printer, title, {{CUPS_COPIES, "1"}});
    job.Start(CUPS_FORMAT_RAW);
    for (int copy = 0; copy < copies; ++copy)
        job.Write(bytes);
    return job.Finish();
}

} // namespace kavina
