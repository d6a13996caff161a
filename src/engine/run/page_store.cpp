/*
 * Keeps filled pages in memory or in one temporary file that is only appended to. AddPage takes a
 * page in and sends out the one that is no longer among the newest: to the consumer if there is
 * one and no hold prevents it, else through Unload into the file. GetPage brings a page back and
 * queues it in m_readBack, which Trim shortens from its oldest end. Pages below m_handedOn are
 * gone for good, and Kept guards every access by index from outside against them.
 */
#include "engine/run/page_store.h"

#include "engine/run/noted_problems.h"
#include "objects/class_table.h"
#include "platform/storage/archive.h"
#include "platform/system/file.h"
#include "toolkit/text/format.h"

#include <unistd.h>

namespace kavina {
namespace {

[[noreturn]] void FailOnFile(const CString& cause, const CsTempPath& file) {
    throw CsRunFailure(
        CsRunProblem{.kind = RunProblemKind::PageFileFailed, .name = file.Path(), .detail = cause});
}

// No path exists yet that could be named, so this failure has a kind of its own and carries only
// the system's text.
CsTempPath NewPageFile() {
    const int process = getpid();
    try {
        return CsTempPath::NewFile(FormatText(process <= 0xFF ? "RP%2x" : "RP%4x", process & 0xFFFF));
    } catch (const CsFileException& error) {
        throw CsRunFailure(CsRunProblem{.kind = RunProblemKind::PageFilesNotMade,
                                        .detail = SystemErrorText(error.GetCause())});
    }
}

} // namespace

ClSekce& ClStranka::AddPage(std::unique_ptr<ClSekce> page) {
    m_pages.push_back({.sections = std::move(page)});
    // A page that is final leaves memory without being archived.
    if (m_consumer)
        HandOn(GetCount() - kOpenPages);
    // With five pages, index 1 leaves and 2 to 4 stay; index 0 left one call earlier. Its sections
    // are already null if the consumer has just taken it.
    if (GetCount() > kOpenPages)
        if (CiStranka& leaving = m_pages[GetCount() - kOpenPages - 1]; leaving.sections)
            Unload(leaving);
    return *m_pages.back().sections;
}

void ClStranka::FinishRun() {
    m_complete = true;
    // A hold left over would cap HandOn below, and the last pages would not reach the consumer.
    m_holds.clear();
    if (m_consumer)
        HandOn(GetCount());
    for (int index = std::max(GetCount() - kOpenPages, 0); index < GetCount(); ++index)
        if (m_pages[index].sections)
            m_readBack.push_back(index);
    Trim();
}

ClSekce& ClStranka::GetPage(int index) {
    CiStranka& page = Kept(index);
    // A page found in memory keeps its place in the queue, which is ordered by reading and not by
    // last use.
    if (page.sections)
        return *page.sections;
    page.sections = Load(page);
    m_readBack.push_back(index);
    // The page just queued is at the back and Trim drops from the front, so the reference returned
    // stays valid.
    Trim();
    return *page.sections;
}

bool ClStranka::ChangePage(int index, const std::function<bool(ClSekce&)>& change) {
    CiStranka& page = Kept(index);
    const std::unique_ptr<ClSekce> visiting = page.sections ? nullptr : Load(page);
    ClSekce& sections = visiting ? *visiting : *page.sections;
    if (!change(sections))
        return false;
    // A visiting page dies on return, so it is archived now. One in memory only loses its archive,
    // which makes Unload write a new one.
    if (visiting)
        page.stored = StorePage(sections);
    else
        page.stored.reset();
    return true;
}

void ClStranka::SetConsumer(Consumer consumer) {
    m_consumer = std::move(consumer);
}

void ClStranka::Hold(int index) {
    // Called for its checks alone.
    Kept(index);
    m_holds.insert(index);
}

void ClStranka::Release(int index) {
    // Erasing by value would drop every hold on this index at once. A hold that FinishRun has
    // cleared is simply not found.
    if (const auto hold = m_holds.find(index); hold != m_holds.end())
        m_holds.erase(hold);
    if (m_consumer)
        HandOn(GetCount() - kOpenPages);
}

void ClStranka::RemoveAll() {
    m_pages.clear();
    m_readBack.clear();
    m_complete = false;
    m_handedOn = 0;
    m_holds.clear();
    m_path.reset();
}

void ClStranka::Unload(CiStranka& page) {
    if (!page.stored)
        page.stored = StorePage(*page.sections);
    // Dropped only after archiving, so a failed write leaves the page in memory.
    page.sections.reset();
}

void ClStranka::Trim() {
    while (std::ssize(m_readBack) > kReadBackPages) {
        Unload(m_pages[m_readBack.front()]);
        m_readBack.pop_front();
    }
}

ClStranka::CiStranka& ClStranka::Kept(int index) {
    CiStranka& page = m_pages.at(index);
    if (index < m_handedOn)
        throw std::logic_error("The page has been handed on, and the store no longer has it");
    return page;
}

void ClStranka::HandOn(int final) {
    // Pages go in order, so the lowest hold stops all after it: with holds on 4 and 6 and a final
    // of 7, index 3 is the last to go.
    if (!m_holds.empty())
        final = std::min(final, *m_holds.begin());
    while (m_handedOn < final) {
        // Counted before the call, so the page is already refused to others while the consumer
        // works on it, and is not offered again if the consumer throws.
        const int index = m_handedOn++;
        CiStranka& page = m_pages[index];
        const std::unique_ptr<ClSekce> sections = page.sections ? std::move(page.sections) : Load(page);
        page.stored.reset();
        // Left in the queue, the page would later reach Unload with no sections to archive.
        std::erase(m_readBack, index);
        m_consumer(index, *sections);
    }
}

// Each archive goes after the others, so that a failed write spoils no page. The file need not reach the
// disk: it dies with the store, or with the process.
ClStranka::CsStored ClStranka::StorePage(ClSekce& sections) {
    CArchive archive = CArchive::ForStoring();
    UseForObjects(archive, m_document);
    sections.Serialize(archive);
    const std::string_view bytes = archive.GetBytes();

    if (!m_path)
        m_path = NewPageFile();
    try {
        CsFile file(m_path->Path(), CsFile::Mode::Append);
        // The length before writing is where this archive starts: after one of 500 bytes, the next
        // gets offset 500. A changed page gets a new place too, and its old bytes stay unused.
        const std::uint64_t offset = file.GetLength();
        file.Write(bytes);
        file.Close();
        return {.offset = offset, .size = bytes.size()};
    } catch (const CsFileException& error) {
        FailOnFile(SystemErrorText(error.GetCause()), *m_path);
    }
}

// Needs a page that Unload has dropped, since that is what sets both `stored` and m_path.
std::unique_ptr<ClSekce> ClStranka::Load(const CiStranka& page) {
    auto sections = std::make_unique<ClSekce>();
    try {
        CsFile file(m_path->Path());
        std::string bytes(page.stored->size, '\0');
        file.Seek(page.stored->offset);
        // After a short read the archive ends where the data does, instead of going on into the
        // zero filling.
        bytes.resize(file.Read(bytes));
        CArchive archive = CArchive::ForLoading(bytes);
        UseForObjects(archive, m_document);
        sections->Serialize(archive);
    } catch (const CsFileException& error) {
        FailOnFile(SystemErrorText(error.GetCause()), *m_path);
    } catch (const CsRunFailure&) {
        // Run failures and user exceptions pass unchanged; other errors met while loading are told
        // as a failure of the page file.
        throw;
    } catch (const CsUserException&) {
        throw;
    } catch (const CsException& error) {
        FailOnFile(error.GetErrorMessage(), *m_path);
    }
    return sections;
}

} // namespace kavina
