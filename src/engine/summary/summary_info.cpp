/*
 * Holds a layout's summary as a property set and converts it to and from a stream and XML. The
 * named getters and setters go through a few helpers that look up one property by its id in a
 * single section. The constructor creates that section, and loading refuses a stream without it,
 * so lookups can count on it. Editing time is the stored total plus a running period, which
 * StampSave adds to the total and starts anew.
 */
#include "engine/summary/summary_info.h"

#include "platform/values/number_text.h"
#include "resources/strings.h"
#include "toolkit/dates.h"

namespace kavina {

// The numbers are the property ids in the stream, so changing one makes stored summaries
// unreadable under that name.
enum class CSummInfo::Id : std::uint32_t {
    CodePage = 1,
    Title = 2,
    Subject = 3,
    Author = 4,
    Keywords = 5,
    Comments = 6,
    Template = 7,
    LastAuthor = 8,
    RevNumber = 9,
    EditTime = 10,
    LastPrintDate = 11,
    CreateDate = 12,
    LastSaveDate = 13,
    NumPages = 14,
    NumWords = 15,
    NumChars = 16,
    AppName = 18,
    Security = 19,
    History = 20,
};

namespace {

/// {F29F85E0-4FF9-1068-AB91-08002B27B3D9}
constexpr FormatId kSummaryFormat = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                     0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
constexpr const char* kDefaultAuthor = "BRELANDIX s.r.o.";
constexpr std::uint64_t kOwnCodePage = 1250;
constexpr std::uint64_t kUtf8CodePage = 65001;

/// The unit of stored times.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

std::uint64_t ToFileTime(CSummInfo::Clock::time_point moment) {
    using namespace std::chrono;
    // Stored times count units of 100 ns from 1601, the clock from 1970. The difference is 134774
    // days, or 11644473600 seconds.
    constexpr Ticks kFrom1601To1970 = sys_days(1970y / January / 1) - sys_days(1601y / January / 1);
    return (duration_cast<Ticks>(moment.time_since_epoch()) + kFrom1601To1970).count();
}

} // namespace

// Every property is created here once, even if empty. Later setters replace values in place, so
// this order lasts.
CSummInfo::CSummInfo() : m_editStart(Clock::now()) {
    m_properties.SetClassID(kSummaryFormat);
    // This is the order of the properties in the stream.
    SetNumber(Id::CodePage, enPropertyType::Int16, kOwnCodePage);
    for (const Id id : {Id::Title, Id::Subject, Id::Author, Id::Keywords, Id::Comments, Id::History,
                        Id::Template, Id::LastAuthor, Id::RevNumber})
        SetText(id, {});
    // A time of 0 stands for no date, and GetDateText shows it as an empty text.
    for (const Id id : {Id::EditTime, Id::LastPrintDate, Id::LastSaveDate, Id::CreateDate})
        SetNumber(id, enPropertyType::FileTime, 0);
    for (const Id id : {Id::NumPages, Id::NumWords, Id::NumChars})
        SetNumber(id, enPropertyType::Int32, 0);
    SetAppName({});
    SetSecurity(1);

    // These replace the empty texts from above without moving them.
    SetAuthor(kDefaultAuthor);
    SetLastAuthor(kDefaultAuthor);
    SetRevNumber("0");
}

CString CSummInfo::GetTitle() const {
    return GetText(Id::Title);
}

void CSummInfo::SetTitle(const CString& text) {
    SetText(Id::Title, text);
}

CString CSummInfo::GetSubject() const {
    return GetText(Id::Subject);
}

void CSummInfo::SetSubject(const CString& text) {
    SetText(Id::Subject, text);
}

CString CSummInfo::GetAuthor() const {
    return GetText(Id::Author);
}

void CSummInfo::SetAuthor(const CString& text) {
    SetText(Id::Author, text);
}

CString CSummInfo::GetKeywords() const {
    return GetText(Id::Keywords);
}

void CSummInfo::SetKeywords(const CString& text) {
    SetText(Id::Keywords, text);
}

CString CSummInfo::GetComments() const {
    return GetText(Id::Comments);
}

void CSummInfo::SetComments(const CString& text) {
    SetText(Id::Comments, text);
}

CString CSummInfo::GetTemplate() const {
    return GetText(Id::Template);
}

void CSummInfo::SetTemplate(const CString& text) {
    SetText(Id::Template, text);
}

CString CSummInfo::GetLastAuthor() const {
    return GetText(Id::LastAuthor);
}

void CSummInfo::SetLastAuthor(const CString& text) {
    SetText(Id::LastAuthor, text);
}

CString CSummInfo::GetRevNumber() const {
    return GetText(Id::RevNumber);
}

void CSummInfo::SetRevNumber(const CString& text) {
    SetText(Id::RevNumber, text);
}

CString CSummInfo::GetAppName() const {
    return GetText(Id::AppName);
}

void CSummInfo::SetAppName(const CString& text) {
    SetText(Id::AppName, text);
}

CString CSummInfo::GetHistory() const {
    return GetText(Id::History);
}

void CSummInfo::SetHistory(const CString& text) {
    SetText(Id::History, text);
}

CString CSummInfo::GetNumPages() const {
    return GetCountText(Id::NumPages);
}

void CSummInfo::SetNumPages(int count) {
    SetNumber(Id::NumPages, enPropertyType::Int32, count);
}

CString CSummInfo::GetNumWords() const {
    return GetCountText(Id::NumWords);
}

void CSummInfo::SetNumWords(int count) {
    SetNumber(Id::NumWords, enPropertyType::Int32, count);
}

CString CSummInfo::GetNumChars() const {
    return GetCountText(Id::NumChars);
}

void CSummInfo::SetNumChars(int count) {
    SetNumber(Id::NumChars, enPropertyType::Int32, count);
}

CString CSummInfo::GetCreateDate() const {
    return GetDateText(Id::CreateDate);
}

void CSummInfo::RecordCreateDate(Clock::time_point now) {
    SetNumber(Id::CreateDate, enPropertyType::FileTime, ToFileTime(now));
}

CString CSummInfo::GetLastSaveDate() const {
    return GetDateText(Id::LastSaveDate);
}

void CSummInfo::RecordSaveDate(Clock::time_point now) {
    SetNumber(Id::LastSaveDate, enPropertyType::FileTime, ToFileTime(now));
}

CString CSummInfo::GetLastPrintDate() const {
    return GetDateText(Id::LastPrintDate);
}

void CSummInfo::RecordPrintDate(Clock::time_point now) {
    SetNumber(Id::LastPrintDate, enPropertyType::FileTime, ToFileTime(now));
}

int CSummInfo::GetSecurity() const {
    // The value was stored in 32 bits and read back unsigned; the cast restores the sign, so
    // 4294967295 becomes -1.
    return static_cast<int>(GetNumber(Id::Security).value_or(0));
}

void CSummInfo::SetSecurity(int level) {
    SetNumber(Id::Security, enPropertyType::Int32, level);
}

CString CSummInfo::GetEditTime(Clock::time_point now) const {
    constexpr std::uint64_t kTicksInMinute = Ticks(std::chrono::minutes(1)).count();
    // Whole minutes only: 119 seconds show as "1 min".
    return IntToText(static_cast<std::int64_t>(GetEditTicks(now) / kTicksInMinute)) + " min";
}

void CSummInfo::StartEditPeriod(Clock::time_point now) {
    // Drops the running period; call AddEditTime first if it should count.
    m_editStart = now;
}

void CSummInfo::AddEditTime(Clock::time_point now) {
    // The start of the period stays, so without StartEditPeriod afterwards the next call would
    // count the same time again.
    SetNumber(Id::EditTime, enPropertyType::FileTime, GetEditTicks(now));
}

std::uint64_t CSummInfo::GetEditTicks(Clock::time_point now) const {
    // The clock may have been set back.
    const Ticks period = std::max(std::chrono::duration_cast<Ticks>(now - m_editStart), Ticks::zero());
    // A missing total counts as 0.
    return GetNumber(Id::EditTime).value_or(0) + period.count();
}

void CSummInfo::StampNewLayout(Clock::time_point now) {
    StartEditPeriod(now);
    RecordCreateDate(now);
    SetNumPages(1);
    SetAppName(LoadResString(StringId::ApplicationTitle));
}

// The period is added before it is restarted; the other way round its time would be lost.
void CSummInfo::StampSave(Clock::time_point now) {
    RecordSaveDate(now);
    SetLastAuthor(GetAuthor());
    AddEditTime(now);
    StartEditPeriod(now);
}

bool CSummInfo::ReadFromStream(std::string_view bytes) {
    // A readable set without the summary section is refused as well, since Find uses the section
    // without a check.
    if (!m_properties.ReadFromStream(bytes) || !m_properties.GetSection(kSummaryFormat)) {
        // Falls back to the properties of a new summary. The running edit period is not touched.
        m_properties = CSummInfo().m_properties;
        return false;
    }
    // A missing number equals no code page, so such texts stay as they are. The unsigned reading
    // matters: as a signed 16-bit number 65001 would be negative.
    if (GetNumber(Id::CodePage) == kUtf8CodePage)
        ConvertFromUtf8();
    return true;
}

/// One code page serves all texts of a section, and the setters write ours.
void CSummInfo::ConvertFromUtf8() {
    CPropertySection& section = m_properties.AddSection(kSummaryFormat);
    // Walks a copy, because Set writes to the same list that GetProperties refers to. Wide texts
    // do not depend on the code page and are left alone.
    for (const CProperty& property : std::vector(section.GetProperties()))
        if (property.GetType() == enPropertyType::Text)
            section.Set(CProperty::FromText(property.GetId(), CString::FromUtf8(property.AsText()->View())));
    // Without this, the summary would be converted a second time after being written and read
    // again.
    SetNumber(Id::CodePage, enPropertyType::Int16, kOwnCodePage);
}

std::string CSummInfo::WriteToStream() const {
    return m_properties.WriteToStream();
}

void CSummInfo::XmlExchange(CsBaseXML& xml, const XmlElement& parent) {
    const XmlElement element = xml.ChildElement(parent, "SumInfo");
    // Without the element the summary stays as it is.
    if (!element)
        return;
    // Reading takes the texts that a person writes; the rest stays as a new summary has it.
    const auto exchange = [&](const CString& name, Id id) {
        // Carries the present text out when storing; when loading, the text that Exchange leaves
        // here is set.
        CString text = GetText(id);
        xml.Exchange(element, name, text);
        if (xml.IsLoading())
            SetText(id, text);
    };
    const auto write = [&](const CString& name, CString text) {
        if (xml.IsStoring())
            xml.Exchange(element, name, text);
    };
    exchange("Title", Id::Title);
    exchange("Subject", Id::Subject);
    exchange("Author", Id::Author);
    exchange("Keywords", Id::Keywords);
    exchange("Comments", Id::Comments);
    write("Template", GetTemplate());
    exchange("LastAuthor", Id::LastAuthor);
    exchange("RevNum", Id::RevNumber);
    // Includes the period still running, which the stored number does not have until AddEditTime.
    write("EditTime", GetEditTime());
    write("LastPrintDate", GetLastPrintDate());
    write("CreateDate", GetCreateDate());
    write("LastSaveDate", GetLastSaveDate());
    write("NumPages", GetNumPages());
    write("NumWords", GetNumWords());
    write("NumChars", GetNumChars());
    write("Appname", GetAppName());
    // Signed, and not written when it is 0.
    write("Security", GetSecurity() != 0 ? IntToText(GetSecurity()) : CString());
    exchange("History", Id::History);
}

const CProperty* CSummInfo::Find(Id id) const {
    // The section must exist; the result is null when only the property is missing.
    return m_properties.GetSection(kSummaryFormat)->Get(static_cast<std::uint32_t>(id));
}

CString CSummInfo::GetText(Id id) const {
    const CProperty* property = Find(id);
    // A missing property and one that is not a text both give an empty text.
    return property ? property->AsText().value_or(CString()) : CString();
}

std::optional<std::uint64_t> CSummInfo::GetNumber(Id id) const {
    const CProperty* property = Find(id);
    return property ? property->AsNumber() : std::nullopt;
}

CString CSummInfo::GetCountText(Id id) const {
    const std::optional<std::uint64_t> count = GetNumber(id);
    // A missing count gives an empty text, while a stored 0 gives "0".
    return count ? IntToText(static_cast<std::uint32_t>(*count)) : CString();
}

CString CSummInfo::GetDateText(Id id) const {
    const std::uint64_t fileTime = GetNumber(id).value_or(0);
    return fileTime != 0 ? FileTimeToLocalDateTime(fileTime).Format() : CString();
}

void CSummInfo::SetText(Id id, const CString& text) {
    // AddSection returns the existing section; only the first call in the constructor makes one.
    m_properties.AddSection(kSummaryFormat).Set(CProperty::FromText(static_cast<std::uint32_t>(id), text));
}

// `type` decides how many low bytes are kept, so a negative int survives as its 32-bit pattern: -1
// is stored as FF FF FF FF.
void CSummInfo::SetNumber(Id id, enPropertyType type, std::uint64_t number) {
    m_properties.AddSection(kSummaryFormat)
        .Set(CProperty::FromNumber(static_cast<std::uint32_t>(id), type, number));
}

} // namespace kavina
