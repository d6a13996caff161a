#pragma once

#include "kavina/cstring.h"

#include <vector>

namespace kavina {

/// One piece of a line of a text or HTML template.
struct TemplateToken {
    enum class Kind {
        Text,     ///< Written, and recoded.
        Verbatim, ///< Written as it is: "##", or a printer code.
        Html,     ///< "<html>"
        Placeholder,
        Prefix, ///< Goes before the next placeholder's value, unless that is empty.

        // `text` is what follows the keyword.
        Start,
        Items,
        ItemsEnd,
        Recoding,
        Query,
        Name,

        Formula, ///< `text` is its name, and `argument` its expression.

        // `text` is a placeholder, and `argument` what follows it in the tag.
        LineIf,
        If,
        IfNot,
        EndIf,
        GroupHeader,

        GroupHeaderEnd,
    };

    Kind kind;
    CString text;
    CString argument;

    /// Whether `text` is a placeholder whose value a run needs.
    bool ReadsValue() const;
};

using TemplateLine = std::vector<TemplateToken>;

/// Never fails: what is no keyword is text. In HTML a "#" begins a colour or a link, not a printer code.
TemplateLine TokenizeTemplateLine(const CString& line, bool html);

} // namespace kavina
