#pragma once

#include "objects/text/text.h"

/// The format bar's commands on the selected texts. Heights are in tenths of a point.

namespace kavina {

class CRpView;
class CsSelection;

enum class TextStyle { Bold, Italic, Underline };

/// Whether every selected text has it; false without any.
bool HasTextStyle(const CsSelection& selection, TextStyle style);
/// Off when all have it, else on.
void ToggleTextStyle(CRpView& view, TextStyle style);

bool HasTextAlignment(const CsSelection& selection, TextAlignment alignment);
void SetTextAlignment(CRpView& view, TextAlignment alignment);

/// Each is nothing when no selected object has one, and empty or 0 when they differ.
struct CsCommonFont {
    std::optional<CString> face;
    std::optional<int> height;

    friend bool operator==(const CsCommonFont&, const CsCommonFont&) = default;
};

CsCommonFont GetCommonFont(const CsSelection& selection);

/// An empty name is ignored.
void SetFontName(CRpView& view, const CString& face);
/// The boxes grow with their fonts. A size below one point, or beyond any page, is ignored.
void SetFontSize(CRpView& view, int height);

} // namespace kavina
