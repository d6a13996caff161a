/*
 * Puts one archive entry on disk or into an open descriptor, using the reader's Describe for its
 * kind and times and Extract for its data. The two path functions make the folders first and then
 * share WriteEntry, which commits the file as its last step on the data. The descriptor function
 * writes straight through, so a failure can leave part of the data there.
 */
#include "toolkit/zip/reading/extraction.h"

#include "platform/system/file_writer.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/file_operations.h"
#include "toolkit/files/paths.h"
#include "toolkit/zip/file_failure.h"

namespace kavina::zip {

namespace {

void MakeFolder(const CString& path) {
    ZipRequire(CreateDirectoryTree(path), ZipResult::CannotOpen);
}

void WriteEntry(CsZipReader& reader, const tsZipEntry& entry, const CString& path, bool followLink) {
    CsFileWriter writer =
        FailingAs(ZipResult::CannotOpen, [&] { return CsFileWriter(path, {.followLink = followLink}); });
    FailingAs(ZipResult::WriteFailed, [&] {
        reader.Extract(entry.index, [&](std::string_view bytes) { writer.Write(bytes); });
        // A bad CRC makes Extract throw, so Commit is not reached. The times follow the last
        // write, which would move them again.
        SetDescriptorTimes(writer.File().Descriptor(), entry.times.lastAccess, entry.times.lastWrite);
        writer.Commit();
    });
    if (entry.attributes.readOnly)
        SetReadOnly(path, true);
}

} // namespace

void ExtractToPath(CsZipReader& reader, int index, const CString& path) {
    const tsZipEntry entry = reader.Describe(index);
    const CString name = GetFileNameOfPath(path, true);
    ZipRequire(name != "..", ZipResult::BadArguments);
    if (entry.attributes.folder)
        return MakeFolder(path);
    // For "out/a.txt" the name takes 5 of 9 characters, so "out/" is made; a bare name needs no
    // folder.
    if (name != path)
        MakeFolder(path.Left(path.GetLength() - name.GetLength()));
    WriteEntry(reader, entry, path, true);
}

void ExtractBelow(CsZipReader& reader, int index, const CString& folder, const CString& name) {
    const tsZipEntry entry = reader.Describe(index);
    std::vector<CString> folders = SplitPath(name);
    const CString last = folders.back();
    ZipRequire(last != "..", ZipResult::BadArguments);
    if (!entry.attributes.folder)
        folders.pop_back();
    std::erase(folders, CString());

    CString path = folder;
    MakeFolder(path);
    for (const CString& part : folders) {
        path = JoinPath(path, part);
        // Tested level by level before going deeper, because a link at one part would carry
        // everything below it elsewhere. The target folder itself may be a link.
        ZipRequire(!IsSymbolicLink(path), ZipResult::CannotOpen);
        MakeFolder(path);
    }
    if (entry.attributes.folder)
        return;
    // Without a name of its own the file would take the place of its folder, should that be a link.
    ZipRequire(!last.IsEmpty() && last != ".", ZipResult::CannotOpen);
    WriteEntry(reader, entry, JoinPath(path, last), false);
}

void ExtractToDescriptor(CsZipReader& reader, int index, int descriptor) {
    const tsZipEntry entry = reader.Describe(index);
    if (entry.attributes.folder)
        return;
    FailingAs(ZipResult::WriteFailed, [&] {
        // Close ends only the duplicate; the caller's descriptor stays open and is used again for
        // the times.
        CsFile file = CsFile::Duplicate(descriptor);
        reader.Extract(index, [&](std::string_view bytes) { file.Write(bytes); });
        file.Close();
    });
    SetDescriptorTimes(descriptor, entry.times.lastAccess, entry.times.lastWrite);
}

} // namespace kavina::zip
