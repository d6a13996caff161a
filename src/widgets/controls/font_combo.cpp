/*
 * Fills and reads editable combo boxes for font faces and font sizes. Both lists are refilled the
 * same way: the shown text is saved, the list is rebuilt with signals blocked, and the text is put
 * back even if the new list lacks it. Sizes pass between text in points and whole twips, with
 * negative codes for a text that gives no size.
 */
#include "widgets/controls/font_combo.h"

#include "platform/graphics/text/font_resolver.h"
#include "platform/values/locale.h"
#include "platform/values/number_text.h"
#include "widgets/controls/spin_edit.h"
#include "widgets/icons.h"

#include <QCollator>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace kavina {

namespace {

constexpr int kTwipsPerPoint = 20;
constexpr int kStandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

/// Puts the sign of a scalable font before each name of the list, and leaves the edit all its room.
class FaceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

private:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& item) const override {
        QStyledItemDelegate::initStyleOption(option, item);
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = m_sign;
    }

    QIcon m_sign = LoadIcon("font");
};

} // namespace

CLocalComboBox::CLocalComboBox() {
    setEditable(true);
    setInsertPolicy(NoInsert);
    setMaxVisibleItems(std::size(kStandardSizes));
}

void CLocalComboBox::LimitText(int length) {
    lineEdit()->setMaxLength(length);
}

CString CLocalComboBox::GetTheText() const {
    return CString::FromQString(currentText());
}

void CLocalComboBox::SetTheText(const CString& text, bool exact) {
    const QString wanted = text.ToQString();
    int index = findText(wanted, Qt::MatchFixedString);
    if (index < 0 && !exact && !wanted.isEmpty())
        index = findText(wanted, Qt::MatchStartsWith);
    // The index goes first because setting it also changes the edit; -1 empties it, and an
    // unlisted text would be lost if it were written before.
    setCurrentIndex(index);
    setEditText(index < 0 ? wanted : itemText(index));
    // Shows the beginning of a text too long for the field.
    lineEdit()->setCursorPosition(0);
}

CFontComboBox::CFontComboBox() {
    setItemDelegate(new FaceDelegate(this));
}

void CFontComboBox::EnumFontFamiliesEx() {
    QStringList faces;
    for (const CString& face : ListFontFamilies())
        faces.append(face.ToQString());
    std::ranges::sort(faces, QCollator(QLocale(QLocale::Czech)));

    const CString shown = GetTheText();
    // Clearing and refilling move the current index, which listeners would take for a new choice.
    const QSignalBlocker quiet(this);
    clear();
    addItems(faces);
    SetTheText(shown, false);
}

CSizeComboBox::CSizeComboBox() {
    // A typed "1" is a size, not the beginning of "10".
    setCompleter(nullptr);
}

void CSizeComboBox::EnumFontSizes(const CString& face) {
    const CString shown = GetTheText();
    const QSignalBlocker quiet(this);
    clear();
    if (!face.IsEmpty()) {
        for (const int points : kStandardSizes)
            addItem(QString::number(points));
    }
    SetTheText(shown);
}

int CSizeComboBox::GetTwipSize() const {
    const CString text = GetTheText().Trimmed();
    if (text.IsEmpty())
        return kNoSize;
    const std::optional<double> points = ParseTypedNumber(text);
    if (!points)
        return kBadSize;
    // "10,5" gives 10.5 * 20 = 210. Clamping comes before the cast, because converting a double
    // outside the range of int is undefined.
    return static_cast<int>(std::clamp<double>(*points * kTwipsPerPoint, 0, std::numeric_limits<int>::max()));
}

void CSizeComboBox::SetTwipSize(int twips) {
    // A text that already means this size stays as it was typed. A negative size is always
    // written, since it could equal the code that GetTwipSize gives for an unreadable text, which
    // would then remain.
    if (twips != GetTwipSize() || twips < 0)
        SetTheText(TwipsToPointString(twips));
}

CString CSizeComboBox::TwipsToPointString(int twips) {
    if (twips < 0)
        return {};
    // Rounds in half points: 213 twips give 21.3, so 21, and the text shows 10.5 points.
    const int halfPoints = MulDiv(twips, 2, kTwipsPerPoint);
    return ShortestToText(halfPoints / 2.0, kUserLocale.decimalPoint);
}

} // namespace kavina
