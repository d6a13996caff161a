/*
 * Builds a table that maps each byte of text to the byte a printer gets, then applies it while a
 * template is written. Loading starts from a table that changes nothing and overwrites entries
 * only once a whole set of codes of the right size is there. Problems with the table file are
 * noted on the document, and the run goes on.
 */
#include "engine/templates/recoding.h"

#include "engine/run/noted_problems.h"
#include "kavina/error.h"
#include "platform/system/file.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/code_pages.h"
#include "toolkit/text/format.h"

namespace kavina {

CsRecoding::CsRecoding() {
    for (std::size_t byte = 0; byte < m_table.size(); ++byte)
        m_table[byte] = static_cast<char>(byte);
}

CsRecoding CsRecoding::Load(CRpDoc& document, const CString& name, const CString& folder) {
    CsRecoding recoding;
    auto& table = recoding.m_table;
    const CString path = JoinPath(folder, name + ".asc");
    // The table comes from the folder alone, whatever the template that arrived says.
    if (!name.EqualsNoCase("lat") && !IsPlainFileName(name))
        throw CsException(FormatResText(StringId::CannotOpenAsciiTable, path));
    std::optional<std::string> codes;
    CString cause;
    if (name.EqualsNoCase("lat")) {
        codes = ConvertCodePage(std::string(table.begin(), table.end()), kCodePageOemLatin2, kCodePageAnsi)
                    .Bytes();
    } else {
        // Neither may a link in the folder lead out of it.
        try {
            codes = ReadWholeFileInside(path, folder, table.size());
        } catch (const CsFileException& error) {
            // A file over the limit becomes a present result of the wrong length, so it is
            // reported as a size problem and not as an unreadable file.
            if (error.GetCause() == std::errc::file_too_large)
                codes = std::string();
            else
                cause = SystemErrorText(error.GetCause());
        }
    }

    if (codes && codes->size() == table.size()) {
        // Byte 0 is left out, and a zero entry means no replacement: if entry 0xE8 holds 0, the
        // byte 0xE8 is still sent as 0xE8.
        for (std::size_t byte = 1; byte < table.size(); ++byte)
            if (const char code = (*codes)[byte])
                table[byte] = code;
    } else {
        const CsRunProblem problem{.kind = codes ? RunProblemKind::AsciiTableSize
                                                 : RunProblemKind::AsciiTableUnreadable,
                                   .name = path,
                                   .detail = cause};
        NoteRunProblem(document, problem);
        // A template run has no notice to show its problems in, so whoever watches is told at once.
        if (!IsUnwatchedRun(document) && GetErrorProcessor()->IsInteractive())
            GetErrorProcessor()->MessageByText(DescribeRunProblem(problem));
    }
    return recoding;
}

void CsRecoding::AppendRecoded(std::string& output, const CString& text) const {
    // Without the cast a signed char such as 0xE1 would give a negative index.
    for (const char byte : text)
        output += m_table[static_cast<unsigned char>(byte)];
}

} // namespace kavina
