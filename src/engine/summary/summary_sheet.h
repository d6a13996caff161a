#pragma once

#include "kavina/cstring.h"

namespace kavina {

class CSummInfo;

/// What the sheet "Vlastnosti sestavy" shows. The window edits a copy, so Cancel changes nothing.
struct tsSummarySheet {
    /// The label of the undo step that the document records after `StoreTo`.
    static constexpr const char* kUndoLabel = "editovat info";

    /// The check box for decimal arithmetic is hidden unless Shift was down as the sheet opened.
    static tsSummarySheet LoadFrom(const CSummInfo& info, bool repUseDecimal, bool shiftDown);
    void StoreTo(CSummInfo& info, bool& repUseDecimal) const;

    CString title;
    CString subject;
    CString author;
    CString keywords;
    CString comments;
    CString templateName;
    CString history;
    int security = 0;
    bool useDecimal = false;
    bool showsUseDecimal = false;

    /// Shown, never stored.
    struct Statistics {
        CString lastAuthor;
        CString revNumber;
        CString editTime;
        CString lastPrintDate;
        CString createDate;
        CString lastSaveDate;
        CString numPages;
        CString numWords;
        CString numChars;
    } statistics;
};

} // namespace kavina
