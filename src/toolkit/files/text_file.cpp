/*
 * Reads and writes whole text files, changing line ends in memory between the stored bytes and the
 * caller's text. Reading goes through TryReadWholeFile and FromFileForm, writing through
 * ToFileForm and then the whole-file writer or an appending CsFile. ReadFileLinesToList builds on
 * ReadFileLines, which turns CR LF into LF first because it splits on LF alone.
 */
#include "toolkit/files/text_file.h"

#include "platform/system/file_writer.h"
#include "toolkit/files/file_info.h"

namespace kavina {

namespace {

CString FromFileForm(CString text, bool binary) {
    if (!binary)
        text.Replace("\r\n", "\n");
    return text;
}

CString ToFileForm(CString text, bool binary) {
    if (!binary)
        text.Replace("\n", "\r\n");
    return text;
}

} // namespace

CString ReadFileToString(const CString& path, bool binary) {
    return FromFileForm(TryReadWholeFile(path).value_or(""), binary);
}

bool ReadFileLines(const CString& path, const std::function<void(const CString&)>& onLine) {
    std::optional<std::string> bytes = TryReadWholeFile(path);
    if (!bytes)
        return false;
    const CString text = FromFileForm(std::move(*bytes), false);
    // A final LF adds no empty line, as the loop stops at the text's length: "a\n\nb\n" gives "a",
    // "" and "b", and an empty file gives no lines.
    for (int start = 0; start < text.GetLength();) {
        const int found = text.Find('\n', start);
        const int end = found < 0 ? text.GetLength() : found;
        onLine(text.Mid(start, end - start));
        start = end + 1;
    }
    return true;
}

bool ReadFileLinesToList(const CString& path, std::vector<CString>& lines) {
    return ReadFileLines(path, [&lines](const CString& line) { lines.push_back(line); });
}

bool WriteTextFile(const CString& path, const CString& text, bool overwrite, bool binary) {
    return (overwrite || !FileExists(path)) &&
           TryWriteWholeFile(path, ToFileForm(text, binary).View(), {.replace = overwrite});
}

bool AppendTextToFile(const CString& path, const CString& text, bool binary) {
    try {
        CsFile file(path, CsFile::Mode::Append);
        file.Write(ToFileForm(text, binary).View());
        file.Close();
        return true;
    } catch (const CsFileException&) {
        return false;
    }
}

} // namespace kavina
