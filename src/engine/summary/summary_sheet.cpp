#include "engine/summary/summary_sheet.h"

#include "engine/summary/summary_info.h"

namespace kavina {

tsSummarySheet tsSummarySheet::LoadFrom(const CSummInfo& info, bool repUseDecimal, bool shiftDown) {
    return {.title = info.GetTitle(),
            .subject = info.GetSubject(),
            .author = info.GetAuthor(),
            .keywords = info.GetKeywords(),
            .comments = info.GetComments(),
            .templateName = info.GetTemplate(),
            .history = info.GetHistory(),
            .security = info.GetSecurity(),
            .useDecimal = repUseDecimal,
            .showsUseDecimal = shiftDown,
            .statistics = {.lastAuthor = info.GetLastAuthor(),
                           .revNumber = info.GetRevNumber(),
                           .editTime = info.GetEditTime(),
                           .lastPrintDate = info.GetLastPrintDate(),
                           .createDate = info.GetCreateDate(),
                           .lastSaveDate = info.GetLastSaveDate(),
                           .numPages = info.GetNumPages(),
                           .numWords = info.GetNumWords(),
                           .numChars = info.GetNumChars()}};
}

void tsSummarySheet::StoreTo(CSummInfo& info, bool& repUseDecimal) const {
    info.SetTitle(title);
    info.SetSubject(subject);
    info.SetAuthor(author);
    info.SetKeywords(keywords);
    info.SetComments(comments);
    info.SetTemplate(templateName);
    info.SetHistory(history);
    info.SetSecurity(security);
    repUseDecimal = useDecimal;
}

} // namespace kavina
