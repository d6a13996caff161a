#include "engine/run/page_store.h"

#include "objects/class_table.h"
#include "platform/storage/archive.h"
#include "platform/system/file.h"
#include "toolkit/error_processor.h"
#include "toolkit/text/format.h"

#include <unistd.h>

namespace kavina {
namespace {

[[noreturn]] void Fail(const CString& message) {
    GetErrorProcessor()->MessageByText(message, MessageIcon::Stop);
    throw CsUserException();
}

[[noreturn]] void FailOnFile(const CString& cause, const CsTempPath& file) {
    Fail(FormatText("%s\n\n%s %s", LoadResString(StringId::CannotOpenTempFile), cause, file.Path()));
}

CsTempPath NewPageFile() {
    const int process = getpid();
    try {
        return CsTempPath::NewFile(FormatText(process <= 0xFF ? "RP%2x" : "RP%4x", process & 0xFFFF));
    } catch (const CsFileException&) {
        Fail(LoadResString(StringId::CannotCreateTempFiles));
    }
}

} // namespace

ClSekce& ClStranka::AddPage(std::unique_ptr<ClSekce> page) {
    if (GetCount() >= kOpenPages)
        Close(m_pages[GetCount() - kOpenPages]);
    m_pages.push_back({.sections = std::move(page)});
    return *m_pages.back().sections;
}

void ClStranka::FinishRun() {
    for (int index = GetCount() - 1; index >= 0 && IsOpen(index); --index)
        Close(m_pages[index]);
    m_complete = true;
}

ClSekce& ClStranka::GetPage(int index) {
    CiStranka& page = m_pages.at(index);
    if (page.sections)
        return *page.sections;
    page.sections = Load(page);
    m_readBack.push_back(index);
    if (std::ssize(m_readBack) > kReadBackPages) {
        m_pages[m_readBack.front()].sections.reset();
        m_readBack.pop_front();
    }
    return *page.sections;
}

bool ClStranka::ChangePage(int index, const std::function<bool(ClSekce&)>& change) {
    CiStranka& page = m_pages.at(index);
    const std::unique_ptr<ClSekce> visiting = page.sections ? nullptr : Load(page);
    ClSekce& sections = visiting ? *visiting : *page.sections;
    if (!change(sections))
        return false;
    if (page.file)
        page.file = StorePage(sections);
    return true;
}

void ClStranka::RemoveAll() {
    m_pages.clear();
    m_readBack.clear();
    m_complete = false;
}

void ClStranka::Close(CiStranka& page) {
    if (page.file)
        return;
    page.file = StorePage(*page.sections);
    page.sections.reset();
}

// Always a new file, so that a failed write spoils no page. It need not reach the disk: it dies with the
// process.
CsTempPath ClStranka::StorePage(ClSekce& sections) {
    CArchive archive = CArchive::ForStoring();
    UseForObjects(archive, m_document);
    sections.Serialize(archive);

    CsTempPath path = NewPageFile();
    try {
        CsFile file(path.Path(), CsFile::Mode::Append);
        file.Write(archive.GetBytes());
        file.Close();
    } catch (const CsFileException& error) {
        FailOnFile(SystemErrorText(error.GetCause()), path);
    }
    return path;
}

std::unique_ptr<ClSekce> ClStranka::Load(const CiStranka& page) {
    auto sections = std::make_unique<ClSekce>();
    try {
        const std::string bytes = ReadWholeFile(page.file->Path());
        CArchive archive = CArchive::ForLoading(bytes);
        UseForObjects(archive, m_document);
        sections->Serialize(archive);
    } catch (const CsFileException& error) {
        FailOnFile(SystemErrorText(error.GetCause()), *page.file);
    } catch (const CsUserException&) {
        throw;
    } catch (const CsException& error) {
        FailOnFile(error.GetErrorMessage(), *page.file);
    }
    return sections;
}

} // namespace kavina
