// A zip archive as an OpenDocument template's package reads it: every entry unpacked, some extracted below a
// folder, and all copied into new archives, stored as they were and packed again, which must read back the
// same.

#include "toolkit/zip/zip.h"

#include "support/sandbox.h"
#include "toolkit/text/text.h"
#include "toolkit/zip/unpacking.h"

#include <cstdint>
#include <cstdlib>

namespace fs = std::filesystem;
using namespace kavina;

namespace {

constexpr const char* kPassword = "heslo";
constexpr int kExtracted = 4;

struct Entry {
    int index;
    CString name;
    std::string data;
};

void Require(bool condition) {
    if (!condition)
        std::abort();
}

/// A writer stores a backslash as "/".
std::string Slashed(const CString& name) {
    return CsText::ReplaceChars(name, "\\", "/").Bytes();
}

/// The promise of `tsZipEntry::name`: nothing that leads out of a folder, with either slash.
void CheckName(const CString& name) {
    const std::string text = Slashed(name);
    Require(!text.starts_with('/') && !(text.size() > 1 && text[1] == ':'));
    Require(!text.starts_with("../") && text.find("/../") == std::string::npos);
}

/// Nothing may land beside the folder.
void Extract(tsZipHandle& archive, const std::vector<Entry>& entries) {
    const fs::path folder = fuzz::SandboxFolder() / "unzip";
    fs::create_directories(folder / "base");
    Require(UnzipSetBaseFolder(archive, (folder / "base").string()) == ZipResult::Ok);
    for (std::size_t i = 0; i < entries.size() && i < kExtracted; ++i)
        (void)UnzipItemToFile(archive, entries[i].index, entries[i].name);
    for (const fs::directory_entry& beside : fs::directory_iterator(folder))
        Require(beside.path().filename() == "base");
    fs::remove_all(folder);
}

void CheckCopy(tsZipHandle& copy, const std::vector<Entry>& entries, const CString& password) {
    std::string_view bytes;
    Require(ZipGetMemory(copy, bytes) == ZipResult::Ok);
    tsZipHandle again = UnzipOpenMemory(bytes, password);
    Require(UnzipGetItemCount(again) == static_cast<int>(entries.size()));
    for (int index = 0; index < static_cast<int>(entries.size()); ++index) {
        Require(Slashed(UnzipGetItemName(again, index)) == Slashed(entries[index].name));
        Require(UnzipItemToNewBuffer(again, index) == entries[index].data);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tsZipHandle archive = UnzipOpenMemory(bytes, kPassword);
    if (!IsUnzipHandle(archive))
        return 0;
    std::vector<Entry> entries;
    for (int index = 0; index < UnzipGetItemCount(archive); ++index) {
        tsZipEntry entry;
        if (UnzipGetItem(archive, index, entry) != ZipResult::Ok)
            continue;
        CheckName(entry.name);
        if (std::optional<std::string> unpacked = UnzipItemToNewBuffer(archive, index);
            unpacked && !entry.attributes.folder && !unpacked->empty())
            entries.push_back({index, entry.name, std::move(*unpacked)});
    }
    Extract(archive, entries);

    tsZipHandle stored = ZipCreateInMemory();
    tsZipHandle packed = ZipCreateInMemory();
    for (const Entry& entry : entries) {
        Require(ZipCopyItem(stored, archive, entry.index) == ZipResult::Ok);
        Require(ZipAddMemory(packed, entry.name, entry.data) == ZipResult::Ok);
    }
    CheckCopy(stored, entries, kPassword);
    CheckCopy(packed, entries, {});
    return 0;
}
