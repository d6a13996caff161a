#pragma once

#include "kavina/cstring.h"

class QFont;
class QTextCursor;

/// Markup into and out of a Qt text document. Colours and lists of HTML do not come back out.

namespace kavina {

/// In the place of the selection.
void InsertMarkup(QTextCursor& cursor, const CString& markup);

/// The selection. Tags say where it departs from `base`; a reference "<:name:>" is never split by one.
CString SelectionToMarkup(const QTextCursor& selection, const QFont& base);

} // namespace kavina
