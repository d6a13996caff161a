#pragma once

#include "objects/field/field_format.h"
#include "objects/field/value_list.h"

namespace kavina {

enum class TemplateDialect {
    Text, ///< Also HTML.
    Word, ///< Has no mode letter.
};

/// What a placeholder says between its brackets: "name:l:key:RT10.2:list", of which all but the name may be
/// left out. `docs/templates.md` explains the letters; one that means nothing has no effect.
struct FieldSpecification {
    enum class Mode : char { Left = 'L', Right = 'R', Center = 'C', Html = 'H', Xml = 'X', Wrap = 'W' };
    enum class Type : char {
        Normal = 'N',
        Thousands = 'T',
        FirstPart = 'P',
        SecondPartOrIsoDate = 'D',
        BothParts = 'O',
        DateMask = 'F',
        List = 'S',
        Markup = 'H',
        RawXml = 'X',
    };

    /// Any text is a specification.
    static FieldSpecification Parse(const CString& placeholder, TemplateDialect dialect);

    CsFieldFormat MakeFormat() const;
    /// Empty unless the type is `List`.
    CaSezn MakeValueList() const;

    CString name;
    CString translationKey;
    Mode mode = Mode::Left;
    Type type = Type::Normal;
    int width = 0;
    int decimals = 2;
    CString list;
};

/// The text before the first colon.
CString GetPlaceholderName(const CString& placeholder);

} // namespace kavina
