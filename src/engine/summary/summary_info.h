#pragma once

#include "engine/summary/property_set.h"
#include "toolkit/xml/base_xml.h"

#include <chrono>

namespace kavina {

/// A layout's title, authors, revision, dates and history. A plain value: assign a new one to start afresh.
/// A missing property reads as empty or 0. Properties that another program wrote are kept.
class CSummInfo {
public:
    using Clock = std::chrono::system_clock;

    /// The stream in the root of a layout file that holds `WriteToStream`.
    static constexpr const char* kStreamName = "\005SummaryInformation";

    /// The defaults; the editing period starts now.
    CSummInfo();

    CString GetTitle() const;
    CString GetSubject() const;
    CString GetAuthor() const;
    CString GetKeywords() const;
    CString GetComments() const;
    CString GetTemplate() const;
    CString GetLastAuthor() const;
    CString GetRevNumber() const;
    CString GetAppName() const;
    CString GetHistory() const;
    int GetSecurity() const;

    /// Texts for display. Dates are local, and empty when never recorded.
    CString GetCreateDate() const;
    CString GetLastPrintDate() const;
    CString GetLastSaveDate() const;
    /// "30 min", the running period included.
    CString GetEditTime(Clock::time_point now = Clock::now()) const;
    CString GetNumPages() const;
    CString GetNumWords() const;
    CString GetNumChars() const;

    void SetTitle(const CString& text);
    void SetSubject(const CString& text);
    void SetAuthor(const CString& text);
    void SetKeywords(const CString& text);
    void SetComments(const CString& text);
    void SetTemplate(const CString& text);
    void SetLastAuthor(const CString& text);
    void SetRevNumber(const CString& text);
    void SetAppName(const CString& text);
    void SetHistory(const CString& text);
    void SetNumPages(int count);
    void SetNumWords(int count);
    void SetNumChars(int count);
    void SetSecurity(int level);

    void StartEditPeriod(Clock::time_point now = Clock::now());
    /// Adds the running period to the total, without starting a new one.
    void AddEditTime(Clock::time_point now = Clock::now());
    void RecordCreateDate(Clock::time_point now = Clock::now());
    void RecordSaveDate(Clock::time_point now = Clock::now());
    void RecordPrintDate(Clock::time_point now = Clock::now());

    /// All that a new layout records: the date, one page and the application's name.
    void StampNewLayout(Clock::time_point now = Clock::now());
    /// All that a save records: the date, the last author and the editing time; a new period starts.
    void StampSave(Clock::time_point now = Clock::now());

    /// False when the bytes are damaged or hold no summary; the object then has the defaults.
    bool ReadFromStream(std::string_view bytes);
    std::string WriteToStream() const;

    /// The child "SumInfo" of `parent`. Writing gives every value, the dates as local time; reading takes
    /// back the title, subject, author, keywords, comments, last author, revision number and history, a
    /// missing one as empty, and leaves the others as they are. Without that child nothing changes.
    void XmlExchange(CsBaseXML& xml, const XmlElement& parent);

private:
    enum class Id : std::uint32_t;

    const CProperty* Find(Id id) const;
    CString GetText(Id id) const;
    std::optional<std::uint64_t> GetNumber(Id id) const;
    CString GetCountText(Id id) const;
    CString GetDateText(Id id) const;
    std::uint64_t GetEditTicks(Clock::time_point now) const;
    void SetText(Id id, const CString& text);
    void SetNumber(Id id, enPropertyType type, std::uint64_t number);
    void ConvertFromUtf8();

    CPropertySet m_properties;
    Clock::time_point m_editStart;
};

} // namespace kavina
