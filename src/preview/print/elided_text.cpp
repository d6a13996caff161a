/*
 * Fits a text to a label's present font and inner width; a later resize does not redo it.
 */
#include "preview/print/elided_text.h"

#include "kavina/cstring.h"

#include <QLabel>

namespace kavina {

void SetElidedText(QLabel& label, const CString& text) {
    label.setTextFormat(Qt::PlainText);
    label.setText(
        label.fontMetrics().elidedText(text.ToQString(), Qt::ElideMiddle, label.contentsRect().width()));
}

} // namespace kavina
