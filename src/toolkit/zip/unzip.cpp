/*
 * Puts the throwing CsZipReader behind calls that report a ZipResult. An open call makes the
 * source and the reader in one step and gives a handle; the other operations fetch the reader from
 * the handle inside `g_lastResult.Run`, whose result they return. Output parameters are emptied
 * before that, so an early failure leaves no old values in them. UnzipItemToMemory keeps its place
 * in the reader between calls, until UnzipGetItem or a successful UnzipFindItem gives it up.
 */
#include "toolkit/zip/unzip.h"

#include "toolkit/files/paths.h"
#include "toolkit/zip/file_failure.h"
#include "toolkit/zip/last_result.h"
#include "toolkit/zip/reading/extraction.h"

namespace kavina {

using namespace zip;

namespace {

// One for all handles, and a separate object from that in zip.cpp. UnzipResultText resolves codes
// against it.
LastResult g_lastResult;

tsZipHandle Open(const CString& password, const std::function<Source()>& openSource) {
    tsZipHandle handle;
    // The source is opened inside Run, so that its failure is recorded too. The handle is assigned
    // last and stays empty if anything throws.
    g_lastResult.Run([&] { handle = tsZipHandle(std::make_unique<CsZipReader>(openSource(), password)); });
    return handle;
}

} // namespace

tsZipHandle UnzipOpenFile(const CString& path, const CString& password) {
    return Open(password,
                [&] { return FailingAs(ZipResult::CannotOpen, [&] { return Source(CsFile(path)); }); });
}

tsZipHandle UnzipOpenMemory(std::string_view archive, const CString& password) {
    return Open(password, [&] { return Source(archive); });
}

tsZipHandle UnzipOpenHandle(int descriptor, const CString& password) {
    return Open(password, [&] {
        return FailingAs(ZipResult::CannotDuplicate, [&] { return Source(CsFile::Duplicate(descriptor)); });
    });
}

ZipResult UnzipGetItem(tsZipHandle& handle, int index, tsZipEntry& entry) {
    entry = {};
    return g_lastResult.Run([&] {
        CsZipReader& reader = handle.Reader();
        reader.AbandonPieces();
        // With 3 entries, -1 gives a record with index 3 and default fields. Any other index,
        // negative ones included, goes to Describe.
        entry = index == -1 ? tsZipEntry{.index = reader.GetCount()} : reader.Describe(index);
    });
}

ZipResult UnzipFindItem(tsZipHandle& handle, const CString& name, bool ignoreCase, int& index,
                        tsZipEntry* entry) {
    index = -1;
    if (entry)
        *entry = {.index = -1};
    return g_lastResult.Run([&] {
        CsZipReader& reader = handle.Reader();
        index = reader.Find(name, ignoreCase);
        // Without a match this throws before AbandonPieces, so a failed search does not end a read
        // in pieces.
        ZipRequire(index >= 0, ZipResult::NotFound);
        reader.AbandonPieces();
        if (entry)
            *entry = reader.Describe(index);
    });
}

ZipResult UnzipItemToFile(tsZipHandle& handle, int index, const CString& path) {
    return g_lastResult.Run([&] {
        CsZipReader& reader = handle.Reader();
        if (IsAbsolutePath(path))
            ExtractToPath(reader, index, path);
        else
            ExtractBelow(reader, index, reader.GetBaseFolder(), path);
    });
}

ZipResult UnzipItemToHandle(tsZipHandle& handle, int index, int descriptor) {
    return g_lastResult.Run([&] { ExtractToDescriptor(handle.Reader(), index, descriptor); });
}

ZipResult UnzipItemToMemory(tsZipHandle& handle, int index, std::span<char> buffer) {
    // ExtractPiece gives false while data remains, so MoreData comes with a filled buffer and is
    // no failure. A 10-byte entry read through 4 bytes takes three calls.
    return g_lastResult.Run(
        [&] { ZipRequire(handle.Reader().ExtractPiece(index, buffer), ZipResult::MoreData); });
}

ZipResult UnzipItemToString(tsZipHandle& handle, int index, std::string& data) {
    data.clear();
    return g_lastResult.Run([&] {
        std::string whole;
        handle.Reader().Extract(index, [&whole](std::string_view bytes) {
            // Counts the bytes that really arrive, before they are added: exactly 268,435,456
            // pass, one more is NoMemory.
            ZipRequire(whole.size() + bytes.size() <= kUnzipToMemoryLimit, ZipResult::NoMemory);
            whole += bytes;
        });
        // Reached only after Extract has returned, so a failure at the entry's very end still
        // leaves `data` empty.
        data = std::move(whole);
    });
}

ZipResult UnzipSetBaseFolder(tsZipHandle& handle, const CString& folder) {
    return g_lastResult.Run([&] { handle.Reader().SetBaseFolder(folder); });
}

ZipResult UnzipClose(tsZipHandle& handle) {
    return g_lastResult.Run([&] {
        handle.Reader(); // Refuses any other handle.
        handle = {};
    });
}

CString UnzipResultText(ZipResult code) {
    return DescribeZipResult(g_lastResult.Resolve(code));
}

} // namespace kavina
