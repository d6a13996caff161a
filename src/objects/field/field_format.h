#pragma once

#include "objects/field/date_format.h"
#include "objects/field/number_format.h"

/// The settings by which a data field prints its value. Each comment starts with the stored name.
namespace kavina {

/// What is printed of a text value.
struct CsTextPart {
    /// `bCelyText`; otherwise only the letters `nOdPismena` to `nDoPismena`, counted from 1.
    bool whole = true;
    int firstLetter = 1;
    int lastLetter = 1;
    /// `TransKey`: when there is one, the host translates the text.
    CString translationKey;

    friend bool operator==(const CsTextPart&, const CsTextPart&) = default;
};

/// The host's text for a code has two parts with a tab between them. The numbers are stored in layouts.
enum class HostListPart { First = 0, Second = 1, Both = 2 };

/// How the code in a reference column becomes a text.
struct CsListSettings {
    /// `bMnozPovolit`.
    bool enabled = false;
    /// `bMnozKavina`: the host's code lists are asked, not the field's own list.
    bool fromHost = false;
    /// `bMnozPolicka`: an item of the field's own list may print one of the list texts.
    bool useListTexts = false;
    /// `nMnozCast`.
    HostListPart hostPart = HostListPart::First;

    friend bool operator==(const CsListSettings&, const CsListSettings&) = default;
};

/// A variable or a formula may give any type, so a field has settings for all of them.
struct CsFieldFormat {
    static constexpr const char* kYes = "Ano";
    static constexpr const char* kNo = "Ne";

    CsNumberFormat number;
    /// `indexDatum`.
    int dateMask = kDefaultDateMask;
    /// `strAno` and `strNe`.
    CString trueText = kYes;
    CString falseText = kNo;
    CsTextPart text;
    CsListSettings list;

    friend bool operator==(const CsFieldFormat&, const CsFieldFormat&) = default;
};

} // namespace kavina
