/*
 * Moves settings between objects, a property page and its controls, and keeps a text preview
 * current. LoadFromObject and StoreToObject run the page's Transfer on one object at a time. The
 * first activation connects the controls; from then on a user's edit saves the valid input,
 * updates the state of the controls and redraws the preview from the sheet's sample. RunAction
 * does the same around a larger action, but loads the controls again afterwards.
 */
#include "designer/pages/object_page.h"

#include "objects/text/markup.h"
#include "platform/graphics/qt_color.h"
#include "widgets/application.h"
#include "widgets/controls/color_combo.h"

#include <QKeyEvent>

namespace kavina {
namespace {

// Markup is removed before the search for the line end, so the tags of a formatted text don't
// reach the preview.
CString GetFirstLine(const CoText& sample) {
    const CString& shown = sample.GetDisplayText();
    const CString text = sample.TextSettings().formatted ? MarkupToPlainText(shown) : shown;
    const int end = text.FindOneOf("\r\n");
    return end < 0 ? text : text.Left(end);
}

} // namespace

CObjPropertyPage::CObjPropertyPage(CObjPropertySheet& sheet, const CString& caption)
    : CsPropertyPage(caption, kPageSize), m_sheet(sheet) {}

void CObjPropertyPage::LoadFromObject(CoObj& object) {
    Transfer(CsTransfer::Load, object);
    m_used = true;
}

void CObjPropertyPage::StoreToObject(CoObj& object) {
    if (GetSheet())
        Transfer(CsTransfer::Store, object);
}

void CObjPropertyPage::OnSetActive() {
    m_sheet.RefreshSample();
    CsPropertyPage::OnSetActive();
    UpdatePreview();
    // A page can be activated many times, but the connections must be made once; doubled ones
    // would run OnEdited twice for one edit.
    if (!std::exchange(m_watching, true))
        WatchControls();
}

void CObjPropertyPage::WatchControls() {
    // Qt emits clicked, textEdited and activated for the user's input, not for values set in code,
    // so filling the controls doesn't count as an edit. Controls created after this call aren't
    // watched.
    const auto edited = &CObjPropertyPage::OnEdited;
    for (const QAbstractButton* button : findChildren<QAbstractButton*>())
        if (button->isCheckable())
            connect(button, &QAbstractButton::clicked, this, edited);
    for (const QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this, edited);
    for (const QComboBox* combo : findChildren<QComboBox*>()) {
        if (const auto* colors = qobject_cast<const CsSwatchComboBox*>(combo))
            connect(colors, &CsSwatchComboBox::ColorChosen, this, edited);
        else
            connect(combo, &QComboBox::activated, this, edited);
    }
}

void CObjPropertyPage::OnEdited() {
    if (IsExchanging())
        return;
    RunUserAction([this] {
        // Unlike RunAction, no load follows, because that would rewrite the edit while the user is
        // typing in it.
        UpdateData(Exchange::SaveValid);
        UpdateControls();
        UpdatePreview();
    });
}

void CObjPropertyPage::OnClick(QAbstractButton& button, std::function<void()> action) {
    On(button, &QAbstractButton::clicked, std::move(action));
}

void CObjPropertyPage::RunAction(const std::function<void()>& action) {
    if (IsExchanging())
        return;
    RunUserAction([&] {
        // Saving first lets the action see what was typed; the load after it shows what the action
        // changed.
        UpdateData(Exchange::SaveValid);
        action();
        UpdateData(Exchange::Load);
        UpdatePreview();
    });
}

void CObjPropertyPage::UseEnterForOk(QWidget& edit) {
    edit.installEventFilter(this);
    edit.setToolTip(CString(u8"Nový řádek: Ctrl+Enter").ToQString());
}

bool CObjPropertyPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    if (key.modifiers() & Qt::ControlModifier) {
        QKeyEvent lineBreak(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Calling event() directly goes past the event filters, so this one doesn't catch its own
        // Return. The plain key acts as an ordinary Enter in the edit, and the true returned below
        // swallows the original.
        watched->event(&lineBreak);
    } else {
        m_sheet.PressOk();
    }
    return true;
}

void CObjPropertyPage::AddPreview() {
    m_preview.setFrameShape(QFrame::StyledPanel);
    m_preview.setAutoFillBackground(true);
    m_preview.setMargin(2);
    m_preview.setAccessibleName(CString(u8"Náhled").ToQString());
    // A sample that is too large is meant to be cut.
    m_preview.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    AddControls({
        {m_previewCaption, u8"Náhled", {7, 168, 60, 10}, Anchor::BottomLeft},
        {m_preview, {7, 178, 318, 24}, Anchor::BottomWide},
    });
}

void CObjPropertyPage::ShowPreview(bool shown) {
    ShowControls({&m_previewCaption, &m_preview}, shown);
}

void CObjPropertyPage::UpdatePreview() {
    const CoText* sample = m_sheet.GetSample();
    if (!sample)
        return;
    m_sheet.RefreshSample();
    const CString line = GetFirstLine(*sample);
    // An empty sample shows accented Czech letters instead, so the font can still be judged.
    SetLabelText(m_preview, line.IsEmpty() ? CString(u8"ÁáBbČčYyŽž") : line);
    m_preview.setFont(ToQFont(m_sheet.SampleFont()));
    m_preview.setAlignment(ToQtAlignment(sample->TextSettings().alignment) | Qt::AlignVCenter);
    QPalette colors = m_preview.palette();
    colors.setColor(QPalette::Window, Qt::white);
    colors.setColor(QPalette::WindowText, ToQColor(sample->TextSettings().color));
    m_preview.setPalette(colors);
}

void EnableControls(std::initializer_list<QWidget*> controls, bool enabled) {
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

void ShowControls(std::initializer_list<QWidget*> controls, bool shown) {
    for (QWidget* control : controls)
        control->setVisible(shown);
}

void SetLabelText(QLabel& label, const CString& text) {
    label.setTextFormat(Qt::PlainText);
    label.setText(text.ToQString());
}

Qt::Alignment ToQtAlignment(TextAlignment alignment) {
    if (alignment == TextAlignment::Center)
        return Qt::AlignHCenter;
    // Whatever is neither centred nor right-aligned shows at the left.
    return alignment == TextAlignment::Right ? Qt::AlignRight : Qt::AlignLeft;
}

QFont ToQFont(const LOGFONT& font) {
    constexpr double kDefaultPoints = 12;
    QFont shown(font.lfFaceName.ToQString());
    // The sign is dropped, since a LOGFONT height may be negative to mean character height. A
    // height of 0 asks for a default and becomes 12 points.
    const double points = std::abs(static_cast<double>(font.lfHeight)) / kFontHeightPerPoint;
    shown.setPointSizeF(points > 0 ? points : kDefaultPoints);
    // The many weights come down to two: 400 stays normal, while 500 is already shown bold.
    shown.setBold(font.lfWeight > FW_NORMAL);
    shown.setItalic(font.lfItalic != 0);
    shown.setUnderline(font.lfUnderline != 0);
    shown.setStrikeOut(font.lfStrikeOut != 0);
    return shown;
}

} // namespace kavina
