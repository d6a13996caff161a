/*
 * Picks the entries of a period out of layout histories and builds a text report of changed and
 * unchanged layouts. CollectLayoutChanges reads each summary and passes its history to
 * CutHistoryRange, whose empty result puts the layout among the unchanged. Entries are found by
 * their leading dates and must stand in ascending order, since the scan stops at the first date
 * after the period.
 */
#include "engine/summary/change_history.h"

#include "engine/files/layout_file.h"
#include "engine/summary/summary_info.h"
#include "kavina/prompts.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"

namespace kavina {
namespace {

/// In this form dates compare as texts.
CString ToHistoryDate(const COleDateTime& date) {
    // Zero padding makes text order equal date order: "(2024/05/01)" sorts before "(2024/10/01)".
    return FormatText("(%04d/%02d/%02d)", date.GetYear(), date.GetMonth(), date.GetDay());
}

/// The text's length after the last.
int FindNextEntry(const CString& history, int entry) {
    const int lineEnd = history.Find("\r\n(", entry);
    // The second search steps over the line break to the bracket, so the break stays with the
    // entry before it.
    return lineEnd < 0 ? history.GetLength() : history.Find('(', lineEnd);
}

CSummInfo ReadSummaryOrReport(const CString& path) {
    try {
        return ReadLayoutSummary(path);
    } catch (const std::exception&) {
        GetPrompts().ShowMessage(CString(u8"Nelze přečíst informace o souboru ") + path,
                                 MessageIcon::Exclamation);
        // The empty history of a new summary puts an unreadable file among the unchanged.
        return {};
    }
}

CString DescribeLayout(const CString& path, const CSummInfo& summary) {
    CString line = GetFileNameOfPath(path);
    for (const CString& text : {summary.GetSubject(), summary.GetTitle()})
        if (!text.IsEmpty())
            line += " : " + text;
    return line;
}

} // namespace

CString CutHistoryRange(const CString& history, const COleDateTime& from, const COleDateTime& to) {
    const CString first = ToHistoryDate(from);
    const CString last = ToHistoryDate(to);
    std::optional<int> start;
    int entry = 0;
    for (; entry < history.GetLength(); entry = FindNextEntry(history, entry)) {
        const CString date = history.Mid(entry, first.GetLength());
        if (date > last)
            break;
        if (!start && date >= first)
            start = entry;
    }
    // `entry` is now at the first later entry or at the end of the text, so the cut runs up to it.
    return start ? history.Mid(*start, entry - *start) : CString();
}

CString CollectLayoutChanges(const std::vector<CString>& paths, const COleDateTime& from,
                             const COleDateTime& to) {
    CString changed = u8"Změněné sestavy:\r\n-----------------------------";
    CString unchanged = u8"\r\n\r\nBeze změny:\r\n--------------------\r\n";
    for (const CString& path : paths) {
        const CSummInfo summary = ReadSummaryOrReport(path);
        const CString line = DescribeLayout(path, summary) + "\r\n";
        if (const CString entries = CutHistoryRange(summary.GetHistory(), from, to); entries.IsEmpty())
            unchanged += line;
        else
            changed += "\r\n" + line + entries;
    }
    return changed + unchanged;
}

} // namespace kavina
