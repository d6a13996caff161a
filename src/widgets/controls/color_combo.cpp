/*
 * Draws and drives combo boxes whose items carry a colour as item data, and links them to dialog
 * data. The closed field and the popup rows go through the same drawing function. A user's pick
 * runs the virtual OnChosen first and emits ColorChosen after it, so a listener reads the colour
 * once any dialog has closed. One subclass grows a list of nameless colours in front of an entry
 * without a colour; the other has a fixed list and recolours its last item.
 */
#include "widgets/controls/color_combo.h"

#include "objects/colors.h"
#include "platform/graphics/qt_color.h"
#include "widgets/application.h"
#include "widgets/dialogs/data_exchange.h"
#include "widgets/layout/dpi.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QGuiApplication>
#include <QStylePainter>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace kavina {

namespace {

constexpr int kColorRole = Qt::UserRole + 1;
constexpr int kItemHeight = 20;
constexpr int kNamedSwatchWidth = 20;
constexpr int kTextGap = 6;
constexpr int kMaxCustomColors = 5;

// Kept in the order of kIndexedColors, because FillColors pairs name and colour by index. The size
// comes from there too: a name too many does not compile, but a missing one would leave a null
// pointer.
constexpr std::array<const char8_t*, kIndexedColors.size()> kColorNames{
    u8"černá",      u8"kaštanová", u8"zelená",       u8"olivová", u8"námořnická modř", u8"fialová",
    u8"šedozelená", u8"šedivá",    u8"stříbrná",     u8"červená", u8"žlutozelená",     u8"žlutá",
    u8"modrá",      u8"fuchsiová", u8"akvamarínová", u8"bílá"};
constexpr int kOwnColorIndex = kIndexedColors.size();

int SwatchRoom() {
    return CsDPI::Instance().ScaleX(kNamedSwatchWidth + kTextGap);
}

/// A colour without a name fills the whole rectangle.
void DrawSwatchItem(QPainter& painter, QRect rect, const QModelIndex& item, const QColor& ink, bool enabled) {
    const QString text = item.data().toString();
    if (const QVariant color = item.data(kColorRole); color.isValid()) {
        QRect swatch = rect.adjusted(0, 2, 0, -2);
        if (!text.isEmpty())
            swatch.setWidth(CsDPI::Instance().ScaleX(kNamedSwatchWidth));
        // The ink fills the whole swatch and the second fill covers it up to one pixel from the
        // edge, which leaves a frame. A disabled combo shows the window colour inside it.
        painter.fillRect(swatch, ink);
        painter.fillRect(swatch.adjusted(1, 1, -1, -1),
                         enabled ? ToQColor(color.toUInt())
                                 : QGuiApplication::palette().color(QPalette::Window));
        // A swatch without a name overlaps this area, but then the text is empty and nothing is
        // drawn over it.
        rect.setLeft(rect.left() + SwatchRoom());
    }
    painter.setPen(ink);
    painter.drawText(rect, Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
}

class SwatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& item) const override {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        painter->save();
        // The base paint is not called, so the background and the colours of a selected row have
        // to be set here.
        painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        DrawSwatchItem(*painter, option.rect.adjusted(kInset, 1, -kInset, -1), item,
                       option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text), true);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& item) const override {
        const int text = option.fontMetrics.horizontalAdvance(item.data().toString());
        // Room for a swatch is counted even for an entry that has none. Unscaled, a text 50 wide
        // gives 26 + 50 + 12 = 88; painting uses two of the three insets and the third is slack.
        return {SwatchRoom() + text + 3 * kInset,
                std::max(CsDPI::Instance().ScaleY(kItemHeight), option.fontMetrics.height())};
    }

private:
    static constexpr int kInset = 4;
};

} // namespace

CsSwatchComboBox::CsSwatchComboBox() {
    setItemDelegate(new SwatchDelegate(this));
    setMaxVisibleItems(kOwnColorIndex + 1);
    // Qt emits activated for the user's choice alone, and also when the current item is picked
    // again. So setCurrentIndex from code never opens the dialog, and picking the custom item
    // twice opens it twice.
    connect(this, &QComboBox::activated, this, [this](int index) {
        OnChosen(index);
        Q_EMIT ColorChosen();
    });
}

// The entry without a colour also counts as black.
COLORREF CsSwatchComboBox::GetSelectedColor() const {
    return GetItemColor(currentIndex()).value_or(kBlack);
}

// An index of -1 has no data, so it gives nothing, just like an item without a colour.
std::optional<COLORREF> CsSwatchComboBox::GetItemColor(int index) const {
    const QVariant color = itemData(index, kColorRole);
    return color.isValid() ? std::optional(color.toUInt()) : std::nullopt;
}

void CsSwatchComboBox::SetItemColor(int index, COLORREF color) {
    setItemData(index, color, kColorRole);
}

int CsSwatchComboBox::FindColor(COLORREF color) const {
    return findData(color, kColorRole);
}

std::optional<COLORREF> CsSwatchComboBox::AskForColor(COLORREF initial) {
    InstallCzechTranslation();
    QColorDialog dialog(ToQColor(initial), this);
    return RunModal(dialog) == QDialog::Accepted ? std::optional(ToColorRef(dialog.selectedColor()))
                                                 : std::nullopt;
}

void CsSwatchComboBox::showPopup() {
    // The popup would otherwise be as narrow as the combo and cut long names short. The width
    // comes from the delegate's sizeHint and must be set before the popup is laid out.
    view()->setMinimumWidth(view()->sizeHintForColumn(0));
    QComboBox::showPopup();
}

// The style draws just the frame and the arrow; its own label is left out because DrawSwatchItem
// fills the field. With no selection the model index is invalid and the field stays empty.
void CsSwatchComboBox::paintEvent(QPaintEvent*) {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QStylePainter painter(this);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    DrawSwatchItem(painter, field.adjusted(1, 1, -1, -1), model()->index(currentIndex(), 0),
                   palette().color(QPalette::ButtonText), isEnabled());
}

CsColorComboBox::CsColorComboBox() {
    // Clearing the selection forgets the colour. When the user picks the custom entry, this signal
    // comes before activated, so ChooseCustomColor still finds the previous colour here.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Passing over the custom entry is no choice of a colour.
        if (index < 0 || GetItemColor(index))
            m_lastColor = GetItemColor(index);
    });
}

int CsColorComboBox::AddColor(COLORREF color) {
    if (const int listed = FindColor(color); listed >= 0)
        return listed;
    // The user's colours lie between m_firstCustom and the last entry. With 8 fixed colours and 5
    // custom ones count() is 14, and 14 - 1 - 8 = 5, so the oldest at index 8 goes and the new one
    // is inserted at 12, just before the entry.
    if (m_firstCustom && count() - 1 - *m_firstCustom >= kMaxCustomColors)
        removeItem(*m_firstCustom);
    const int index = m_firstCustom ? count() - 1 : count();
    // Qt selects the first item put into an empty combo. Adding a colour must not choose it, so
    // the empty selection is restored below.
    const bool hadChoice = currentIndex() >= 0;
    insertItem(index, QString());
    SetItemColor(index, color);
    if (!hadChoice)
        setCurrentIndex(-1);
    return index;
}

void CsColorComboBox::AddCustomEntry(const CString& text) {
    const QString caption = text.IsEmpty() ? u"Add custom color..."_s : text.ToQString();
    // A second call just renames the entry. m_firstCustom is set once, so colours added before
    // that are never dropped to make room.
    if (m_firstCustom)
        return setItemText(count() - 1, caption);
    m_firstCustom = count();
    addItem(caption);
}

void CsColorComboBox::SelectColor(COLORREF color) {
    setCurrentIndex(AddColor(color));
}

void CsColorComboBox::ChooseCustomColor() {
    // A copy is needed: if the colour is no longer listed, setCurrentIndex(-1) resets m_lastColor
    // through the signal, and the dialog would lose its initial colour.
    const std::optional<COLORREF> last = m_lastColor;
    // Steps back from the custom entry first, so a cancelled dialog leaves the earlier choice
    // standing.
    setCurrentIndex(last ? FindColor(*last) : -1);
    if (const auto color = AskForColor(last.value_or(kBlack)))
        SelectColor(*color);
}

void CsColorComboBox::OnChosen(int index) {
    if (!GetItemColor(index))
        ChooseCustomColor();
}

CCBColor::CCBColor() {
    FillColors();
}

void CCBColor::FillColors() {
    for (int index = 0; index < kOwnColorIndex; ++index) {
        addItem(CString(kColorNames[index]).ToQString());
        SetItemColor(index, ColorFromIndex(index));
    }
    // Must be added right after the named colours, since kOwnColorIndex is the number of those.
    addItem(u"vlastní..."_s);
    SetCustomColor(kBlack);
}

void CCBColor::SelectColor(COLORREF color) {
    // An unlisted colour overwrites the own entry, so the second search always finds something. A
    // colour that has a name selects the named item, as the search runs from the top.
    if (FindColor(color) < 0)
        SetCustomColor(color);
    setCurrentIndex(FindColor(color));
}

COLORREF CCBColor::GetCustomColor() const {
    return GetItemColor(kOwnColorIndex).value_or(kBlack);
}

void CCBColor::SetCustomColor(COLORREF color) {
    SetItemColor(kOwnColorIndex, color);
    update();
}

// On cancel the own entry stays selected with the colour it had.
void CCBColor::OnChosen(int index) {
    if (index != kOwnColorIndex)
        return;
    if (const auto color = AskForColor(GetCustomColor()))
        SetCustomColor(*color);
}

void DDX_ColorCombo(CDataExchange& dx, CsColorComboBox& combo, COLORREF& color) {
    if (dx.IsLoading())
        combo.SelectColor(color);
    else if (dx.IsSaving())
        color = combo.GetSelectedColor();
}

void DDX_CBColor(CDataExchange& dx, CCBColor& combo, COLORREF& color) {
    if (dx.IsLoading())
        combo.SelectColor(color);
    else if (dx.IsSaving())
        color = combo.GetSelectedColor();
}

} // namespace kavina
