#pragma once

#include "kavina/cstring.h"

/// Making new objects. The property sheet opens first; the accepted object then hangs at the mouse, and the
/// click that places it saves the undo state. A refused one never reaches the layout.

namespace kavina {

class CRpView;

enum class NewObject { Field, Summary, Text, Barcode, QrCode, Picture, Chart, Component, Stamp, Logo };

bool CanInsertObject(const CRpView& view, NewObject kind);
void InsertObject(CRpView& view, NewObject kind);

/// A text object that starts with this text.
void InsertText(CRpView& view, const CString& text);

} // namespace kavina
