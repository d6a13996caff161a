/*
 * Keeps two combos in step with the selection's common font and applies what is picked or typed in
 * them to the active view. The router's Updated signal leads to ShowCommonFont, which leaves an
 * enabled combo alone while the user is busy in it. A choice or Return leads through Apply, which
 * changes the view and hands the focus back, so that the next update may overwrite the combo
 * again.
 */
#include "designer/windows/format_bar.h"

#include "designer/commands/command_table.h"
#include "designer/commands/text_commands.h"
#include "designer/view.h"
#include "widgets/application.h"
#include "widgets/commands/command_router.h"
#include "widgets/controls/font_combo.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>

namespace kavina {
namespace {

using namespace Qt::StringLiterals;

// Font heights count in units of two twips: 12 points are 240 twips and so a height of 120.
constexpr int kTwipsPerHeight = 2;
constexpr int kFaceWidth = 180;
constexpr int kSizeWidth = 62;
constexpr int kComboGap = 4;

bool IsBeingEdited(const QComboBox& combo) {
    // An open list counts as editing too, since the focus may then be in the list.
    return combo.hasFocus() || combo.view()->isVisible();
}

void ShowText(CLocalComboBox& combo, bool enabled, const CString& text) {
    if (IsBeingEdited(combo) && enabled)
        return;
    combo.setEnabled(enabled);
    if (combo.GetTheText() != text)
        combo.SetTheText(text);
}

} // namespace

CsFormatBar::CsFormatBar(CsCommandRouter& router, std::function<CRpView*()> activeView)
    : QToolBar(u"Formát"_s), m_activeView(std::move(activeView)), m_face(new CFontComboBox),
      m_size(new CSizeComboBox) {
    using enum DesignerCommand;
    const auto addCombo = [&](CLocalComboBox& combo, DesignerCommand command, int width,
                              const std::function<void(CRpView&)>& change) {
        combo.setFixedWidth(width);
        combo.setFocusPolicy(Qt::ClickFocus);
        combo.setToolTip(router.GetAction(command).toolTip());
        combo.setAccessibleName(router.GetAction(command).text());
        combo.installEventFilter(this);
        addWidget(&combo);
        auto* gap = new QWidget;
        gap->setFixedWidth(kComboGap);
        addWidget(gap);

        // The handler is captured by value because the parameter refers to a temporary that is
        // gone once the addCombo call is over.
        connect(&combo, &QComboBox::activated, this, [this, change] { Apply(change); });
        connect(combo.lineEdit(), &QLineEdit::returnPressed, this, [this, change] { Apply(change); });
        const auto focus = [&combo] {
            combo.setFocus();
            combo.lineEdit()->selectAll();
        };
        m_commands.On(command, focus, [&combo] { return combo.isEnabled() && combo.isVisible(); });
    };
    m_face->LimitText(LF_FACESIZE - 1);
    m_face->EnumFontFamiliesEx();
    // Needs the families listed first, as the first of them supplies the sizes.
    m_size->EnumFontSizes(CString::FromQString(m_face->itemText(0)));
    addCombo(*m_face, FocusFontName, kFaceWidth,
             [this](CRpView& view) { SetFontName(view, m_face->GetTheText().Trimmed()); });
    addCombo(*m_size, FocusFontSize, kSizeWidth,
             [this](CRpView& view) { SetFontSize(view, m_size->GetTwipSize() / kTwipsPerHeight); });
    router.FillToolBar(*this, {Bold, Italic, Underline, kSeparator, TextLeft, TextCenter, TextRight});
    connect(&router, &CsCommandRouter::Updated, this, &CsFormatBar::ShowCommonFont);
}

void CsFormatBar::ShowCommonFont() {
    const CRpView* view = m_activeView();
    const CsCommonFont font = view ? GetCommonFont(view->Selected()) : CsCommonFont();
    // Heights may be negative, and the size is their magnitude. No common height gives 0, shown as
    // empty text.
    const int height = std::abs(font.height.value_or(0));
    ShowText(*m_face, font.face.has_value(), font.face.value_or(CString()));
    ShowText(*m_size, font.height.has_value(),
             height == 0 ? CString() : CSizeComboBox::TwipsToPointString(height * kTwipsPerHeight));
}

void CsFormatBar::Apply(const std::function<void(CRpView&)>& change) {
    CRpView* view = m_activeView();
    if (!view)
        return;
    RunUserAction([&] {
        view->EndDrag();
        change(*view);
    });
    view->GetWidget()->setFocus();
}

bool CsFormatBar::eventFilter(QObject* watched, QEvent* event) {
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!isKey || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return QToolBar::eventFilter(watched, event);
    // Esc arrives first as ShortcutOverride; accepting that keeps a shortcut on the same key from
    // taking it, and the KeyPress that follows returns the focus through an empty change.
    if (event->type() == QEvent::KeyPress)
        Apply([](CRpView&) {});
    event->accept();
    return true;
}

} // namespace kavina
