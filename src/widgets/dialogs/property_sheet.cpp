#include "widgets/dialogs/property_sheet.h"

#include "widgets/application.h"

#include <QTabWidget>

namespace kavina {

CsPropertySheet::CsPropertySheet(const CString& title, QWidget* parent)
    : CsPagedDialog(title, parent), m_tabs(new QTabWidget(this)) {
    m_tabs->setUsesScrollButtons(false);
}

CsPropertySheet::~CsPropertySheet() {
    // The pages leave the tabs one by one, which is nobody's choice of another.
    m_tabs->disconnect(this);
}

void CsPropertySheet::CreateFrame(QSize) {
    for (int index = 0; index < GetPageCount(); ++index)
        m_tabs->addTab(&GetPage(index), GetPage(index).GetCaption().ToQString());

    const QSize margin = MapDialogSize(*this, {7, 7});
    const QSize buttons =
        MapDialogSize(*this, {54 * (2 + static_cast<int>(m_extraButtons.size())), kButtonRowHeight});
    const QSize tabs = m_tabs->minimumSizeHint().expandedTo({buttons.width(), 0});
    m_tabs->setGeometry(QRect(QPoint(margin.width(), margin.height()), tabs));
    BeginLayout(tabs + QSize(2 * margin.width(), margin.height() + buttons.height()));
    Resizer().SetAnchor(*m_tabs, Anchor::All);
    AddOkCancel();
    AddButtons(m_extraButtons, Anchor::BottomLeft);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CsPropertySheet::OnTabChanged);
}

void CsPropertySheet::ShowPage(int index) {
    m_tabs->setCurrentIndex(index);
}

void CsPropertySheet::OnTabChanged(int index) {
    // A page that is destroyed before the sheet takes its tab along, which is no choice of another either.
    if (index < 0 || index == GetActiveIndex() || m_tabs->count() != GetPageCount() || !isVisible())
        return;
    // The page that is being left must be in front while it judges its controls, and may refuse.
    m_tabs->setCurrentIndex(GetActiveIndex());
    RunUserAction([&] { SetActivePage(index); });
}

} // namespace kavina
