#pragma once

#include "objects/section.h"
#include "platform/system/temporary.h"

#include <deque>
#include <functional>

namespace kavina {

/// The filled pages of one run. Each has a temporary file of its own, and memory holds only a few however
/// long the report is: the newest while pages are being added, and those that were last read back.
///
/// Pages are in print units, so the document must be printing whenever one is added or read. Indexes count
/// from 0, and one outside the store throws std::out_of_range. A file that cannot be made, written or read is
/// reported through the error processor, and then CsUserException is thrown.
class ClStranka {
public:
    /// So many of the newest pages stay in memory until `FinishRun`, and may be changed freely.
    static constexpr int kOpenPages = 3;
    static constexpr int kReadBackPages = 3;

    explicit ClStranka(IObjectDocument& document) : m_document(document) {}

    int GetCount() const { return static_cast<int>(m_pages.size()); }
    bool IsEmpty() const { return m_pages.empty(); }
    /// The last page has been added.
    bool IsComplete() const { return m_complete; }
    bool IsLoaded(int index) const { return m_pages.at(index).sections != nullptr; }

    ClSekce& AddPage(std::unique_ptr<ClSekce> page);
    /// Writes the newest pages and drops them from memory.
    void FinishRun();

    /// Reads the page back if need be. Valid until other pages push it out.
    ClSekce& GetPage(int index);
    /// Lets `change` work on a page, and stores it again if that returns true, which is also the result.
    /// No other page leaves memory for it.
    bool ChangePage(int index, const std::function<bool(ClSekce&)>& change);

    /// Deletes the pages and their files. Never fails.
    void RemoveAll();

private:
    struct CiStranka {
        std::optional<CsTempPath> file;    ///< Nothing while the page is open.
        std::unique_ptr<ClSekce> sections; ///< Null while it is not in memory.
    };

    bool IsOpen(int index) const { return !m_complete && index >= GetCount() - kOpenPages; }
    void Close(CiStranka& page);
    CsTempPath StorePage(ClSekce& sections);
    std::unique_ptr<ClSekce> Load(const CiStranka& page);

    IObjectDocument& m_document;
    std::vector<CiStranka> m_pages;
    std::deque<int> m_readBack; ///< Oldest first.
    bool m_complete = false;
};

} // namespace kavina
