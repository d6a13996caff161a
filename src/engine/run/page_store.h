#pragma once

#include "objects/section.h"
#include "platform/system/temporary.h"

#include <deque>
#include <functional>
#include <set>

namespace kavina {

/// The filled pages of one run. Memory holds only a few however long the report is: the newest while pages
/// are being added, and those that were last read back. A page is archived only when it leaves memory, into
/// one temporary file that the store's pages share, and read back from there when it is asked for again.
///
/// An output that takes every page once and in order, as an export does, may instead have each page handed
/// to it as soon as the run will not change it again, and then forgotten: no page is then archived and read
/// back, unless something holds it while it leaves memory.
///
/// Pages are in print units, so the document must be printing whenever one is added or read. Indexes count
/// from 0, and one outside the store throws std::out_of_range. A file that cannot be made, written or read
/// throws CsRunFailure, which whoever concludes the work tells.
class ClStranka {
public:
    /// Is given each final page in order, with its index.
    using Consumer = std::function<void(int index, ClSekce& page)>;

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
    /// From now on the newest pages may leave memory too; they stay as though they had been read back.
    void FinishRun();

    /// Reads the page back if need be. Valid until other pages push it out.
    ClSekce& GetPage(int index);
    /// Lets `change` work on a page; when that returns true, which is also the result, the page is archived
    /// again, at once when it is not in memory, else when it leaves. No other page leaves memory for it.
    bool ChangePage(int index, const std::function<bool(ClSekce&)>& change);

    /// From now on a page that has left the newest and that nothing holds is final: it goes to `consumer`,
    /// and so do all the rest at `FinishRun`. A page handed on is no longer in the store, and reading,
    /// changing or holding it throws std::logic_error. What `consumer` throws passes through the run.
    /// `RemoveAll` keeps the consumer; null ends it.
    void SetConsumer(Consumer consumer);
    /// The pages handed on so far, which are the first ones.
    int GetHandedOnCount() const { return m_handedOn; }
    /// Keeps the page and those after it from being handed on, until as many calls of `Release` for it,
    /// so that `ChangePage` may still reach them.
    void Hold(int index);
    void Release(int index);

    /// Deletes the pages and their files. Never fails.
    void RemoveAll();

private:
    /// Where a page's archive lies in the file.
    struct CsStored {
        std::uint64_t offset;
        std::size_t size;
    };
    struct CiStranka {
        std::optional<CsStored> stored;    ///< Nothing while the archive would differ from the sections.
        std::unique_ptr<ClSekce> sections; ///< Null while it is not in memory.
    };

    /// Archives the page unless its archive is current, and drops it from memory.
    void Unload(CiStranka& page);
    /// Keeps so many read-back pages in memory.
    void Trim();
    CiStranka& Kept(int index);
    /// Gives the consumer the pages that have become final.
    void HandOn(int final);
    CsStored StorePage(ClSekce& sections);
    std::unique_ptr<ClSekce> Load(const CiStranka& page);

    IObjectDocument& m_document;
    std::vector<CiStranka> m_pages;
    std::deque<int> m_readBack; ///< Oldest first.
    bool m_complete = false;
    Consumer m_consumer;
    int m_handedOn = 0;
    std::multiset<int> m_holds;
    /// Made when the first page leaves memory.
    std::optional<CsTempPath> m_path;
};

} // namespace kavina
