/*
 * Puts the throwing CsZipWriter behind calls that report a ZipResult. The create functions differ
 * only in the target they make, and the functions that add new data only in how they open the
 * input; both hand this over as a callback, so that it runs inside `g_lastResult.Run`.
 * ZipGetMemory and ZipClose both end the archive, after which no entry can be added.
 */
#include "toolkit/zip/zip.h"

#include "toolkit/zip/last_result.h"
#include "toolkit/zip/writing/writer.h"

namespace kavina {

using namespace zip;

namespace {

LastResult g_lastResult;

tsZipHandle Create(const CString& password, const std::function<std::unique_ptr<ITarget>()>& makeTarget) {
    tsZipHandle handle;
    // A target that cannot be made is recorded like any other failure, and the handle stays empty.
    g_lastResult.Run([&] { handle = tsZipHandle(std::make_unique<CsZipWriter>(makeTarget(), password)); });
    return handle;
}

ZipResult Add(tsZipHandle& handle, const CString& name, ZipPacking packing,
              const std::function<EntryInput()>& openInput) {
    return g_lastResult.Run([&] {
        // Comes before `openInput`, so a broken, ended or full archive reports that and no file is
        // opened in vain.
        handle.Writer().CheckOpen();
        handle.Writer().Add(name, openInput(), packing);
    });
}

} // namespace

tsZipHandle ZipCreateFile(const CString& path, const CString& password) {
    return Create(password, [&] { return MakeFileTarget(path); });
}

tsZipHandle ZipCreateOnHandle(int descriptor, const CString& password) {
    return Create(password, [&] { return MakeDescriptorTarget(descriptor); });
}

tsZipHandle ZipCreateInMemory(const CString& password) {
    return Create(password, MakeGrowingTarget);
}

tsZipHandle ZipCreateInBlock(std::span<char> block, const CString& password) {
    return Create(password, [&] { return MakeBlockTarget(block); });
}

ZipResult ZipAddFile(tsZipHandle& handle, const CString& name, const CString& path, ZipPacking packing) {
    return Add(handle, name, packing, [&] { return EntryInput::FromFile(path); });
}

ZipResult ZipAddHandle(tsZipHandle& handle, const CString& name, int descriptor, std::uint64_t length) {
    return Add(handle, name, ZipPacking::Automatic,
               [&] { return EntryInput::FromDescriptor(descriptor, length); });
}

ZipResult ZipAddMemory(tsZipHandle& handle, const CString& name, std::string_view data, ZipPacking packing) {
    return Add(handle, name, packing, [&] { return EntryInput::FromMemory(data); });
}

ZipResult ZipAddFolder(tsZipHandle& handle, const CString& name) {
    return Add(handle, name, ZipPacking::Automatic, EntryInput::Folder);
}

ZipResult ZipCopyItem(tsZipHandle& handle, tsZipHandle& source, int index) {
    // Either handle may be refused, and a failure in reading the source is recorded here, not with
    // the unzip results.
    return g_lastResult.Run([&] { handle.Writer().Copy(source.Reader(), index); });
}

ZipResult ZipGetMemory(tsZipHandle& handle, std::string_view& archive) {
    archive = {};
    return g_lastResult.Run([&] {
        // Without the central directory the bytes are no archive. Ending twice does nothing more,
        // so this may be called again and ZipClose may follow.
        handle.Writer().End();
        const std::optional<std::string_view> memory = handle.Writer().GetMemory();
        // Comes after End, so an archive that goes to a file is finished and committed even though
        // the answer is NotInMemory.
        ZipRequire(memory.has_value(), ZipResult::NotInMemory);
        archive = *memory;
    });
}

ZipResult ZipClose(tsZipHandle& handle) {
    const ZipResult result = g_lastResult.Run([&] { handle.Writer().End(); });
    // Drops the writer even when ending failed, so there is no second try. A reader's handle has
    // been refused above and is left as it was.
    if (IsZipWriterHandle(handle))
        handle = {};
    return result;
}

CString ZipResultText(ZipResult code) {
    // No writer asks for a password, so that code is unknown here.
    const ZipResult result = g_lastResult.Resolve(code);
    // Resolving comes first, so the code is also caught when it was asked for through Last.
    return DescribeZipResult(result == ZipResult::WrongPassword ? ZipResult::Last : result);
}

} // namespace kavina
