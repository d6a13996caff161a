/*
 * Builds a wizard from a header band, a stack of pages and a row of buttons, and keeps them in
 * step with the active page. Back and Next go through SetActivePage, so the page being left may
 * refuse; Finish is the dialog's OK button. On every change of page ShowPage renews the header,
 * the stack's place and the buttons, after which OnSetActive may alter them. Pages reach the
 * buttons through their wizard, by masks of WizardButtons.
 */
#include "widgets/dialogs/wizard.h"

#include "widgets/application.h"
#include "widgets/icons.h"

#include <QPainter>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace kavina {

namespace {

// Both are in dialog units. The second sets the least width of the wizard, however narrow its
// pages are.
constexpr int kHeaderHeight = 36;
constexpr int kNarrowestPage = 230;

bool Has(WizardButtons mask, WizardButtons button) {
    return (static_cast<unsigned>(mask) & static_cast<unsigned>(button)) != 0;
}

// Sets the text colour along with the background, so that a dark system palette does not leave
// light text on white. A plain child widget paints no background unless autoFillBackground is on.
void FillWithWhite(QWidget& widget) {
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

CsWizardCommonBase::CsWizardCommonBase(const CString& title, CString watermark, CString headerPicture,
                                       QWidget* parent)
    : CsPagedDialog(title, parent), m_watermark(std::move(watermark)),
      m_headerPicture(std::move(headerPicture)), m_header(this), m_title(&m_header), m_subtitle(&m_header),
      m_picture(&m_header), m_stack(new QStackedWidget(this)), m_back(u"< &Zpět"_s), m_next(u"&Další >"_s),
      m_help(u"&Nápověda"_s) {
    OkButton().setText(u"D&okončit"_s);
    const auto go = [this](int step) {
        RunUserAction([&] {
            // False on a refusal or past either end; the focus then stays where the refusal has
            // put it.
            if (SetActivePage(GetActiveIndex() + step))
                FocusActivePage();
        });
    };
    connect(&m_back, &QPushButton::clicked, this, [go] { go(-1); });
    connect(&m_next, &QPushButton::clicked, this, [go] { go(+1); });
}

// Accepts wizard pages alone, because WizardPage casts by reference and would throw on another
// kind.
void CsWizardCommonBase::AddPage(CsWizardPageCommonBase& page) {
    CsPagedDialog::AddPage(page);
}

void CsWizardCommonBase::SetPageHeader(int index, const std::optional<CString>& title,
                                       const std::optional<CString>& subtitle) {
    if (index < 0 || index >= GetPageCount())
        return;
    CsWizardPageCommonBase& page = WizardPage(index);
    // A text that is not given keeps its present value, so the title and the subtitle can be
    // changed separately.
    page.SetHeaderTexts(title.value_or(page.GetHeaderTitle()), subtitle.value_or(page.GetHeaderSubtitle()));
}

std::vector<QPushButton*> CsWizardCommonBase::GetButtons(WizardButtons mask) {
    using enum WizardButtons;
    // The buttons come out in this order, whatever the mask.
    const std::pair<WizardButtons, QPushButton*> all[] = {
        {Back, &m_back}, {Next, &m_next}, {Finish, &OkButton()}, {Cancel, &CancelButton()}, {Help, &m_help}};
    std::vector<QPushButton*> buttons;
    for (const auto& [bit, button] : all) {
        if (Has(mask, bit))
            buttons.push_back(button);
    }
    return buttons;
}

void CsWizardCommonBase::Prepare() {
    CsPagedDialog::Prepare();
    if (IMainWindow* host = GetMainWindow())
        host->OnShowWizard(*this);
}

bool CsWizardCommonBase::OnOK() {
    // OnWizardFinish comes last, when the shown pages have been applied, and its false also keeps
    // the wizard open.
    return CsPagedDialog::OnOK() && (GetPageCount() == 0 || WizardPage(GetActiveIndex()).OnWizardFinish());
}

void CsWizardCommonBase::CreateFrame(QSize pageSize) {
    const QSize bands = MapDialogSize(*this, {kNarrowestPage, kHeaderHeight});
    const int width = std::max(pageSize.width(), bands.width());
    int bodyHeight = 0;
    for (int index = 0; index < GetPageCount(); ++index) {
        CsWizardPageCommonBase& page = WizardPage(index);
        // With a header of 60 pixels, a page of 200 that shows it needs 260, while one of 240 that
        // hides it needs 240; the body becomes 260 high.
        bodyHeight =
            std::max(bodyHeight, page.minimumHeight() + (page.IsHeaderHidden() ? 0 : bands.height()));
        // The stack must not be held to the tallest page: that one may have the header's room too.
        page.setMinimumSize(0, 0);
        m_stack->addWidget(&page);
        if (page.IsExteriorPage())
            FillWithWhite(page);
    }
    // Comes before the header, the panel and the buttons, as their anchors and places relate to
    // this size.
    BeginLayout({width, bodyHeight + MapDialogSize(*this, {0, kButtonRowHeight}).height()});
    CreateHeader({width, bands.height()});
    // Follows the area above the buttons as the dialog is resized. The stack has no anchor of its
    // own, since its top also depends on the header; PlaceStack derives it from this panel.
    Resizer().CreatePanelWithRect("body", {0, 0, width, bodyHeight})->SetAnchor(Anchor::All);

    QWidget& divider = *CreateControls(*this, {{Static::Line, {}, {}}}).front();
    divider.setGeometry(0, bodyHeight, width, 1);
    Resizer().SetAnchor(divider, Anchor::BottomWide);

    // Next and Finish share one place, so Next joins the dialog between Back and Finish.
    m_back.setParent(this);
    m_next.setParent(this);
    AddButtons({&m_back, &OkButton(), &CancelButton()});
    m_next.setGeometry(OkButton().geometry());
    Resizer().SetAnchor(m_next, Anchor::BottomRight);
    AddButtons({&m_help}, Anchor::BottomLeft);
    // Showing the dialog would show the button too if it were not hidden explicitly.
    m_help.hide();
    if (m_resizable)
        OnInitLayout();
}

void CsWizardCommonBase::CreateHeader(QSize size) {
    m_header.setGeometry(QRect(QPoint(), size));
    FillWithWhite(m_header);
    Resizer().SetAnchor(m_header, Anchor::Wide);

    const QSize margin = MapDialogSize(*this, {7, 4});
    // The picture is a square that fills the band between its margins: 60 high with margins of 8
    // gives 44.
    const int side = size.height() - 2 * margin.height();
    m_picture.setGeometry(size.width() - margin.width() - side, margin.height(), side, side);
    SetSvgStaticBitmap(m_picture, m_headerPicture, kSvgWindowHeight);
    QWidget& divider = *CreateControls(m_header, {{Static::Line, {}, {}}}).front();
    divider.setGeometry(0, size.height() - 1, size.width(), 1);

    // The band has a resizer of its own because its controls are placed relative to it, not to the
    // dialog.
    m_headerResizer.SetShowSizeGrip(false);
    m_headerResizer.Hook(m_header);
    m_headerResizer.SetAnchor(m_picture, Anchor::TopRight);
    m_headerResizer.SetAnchor(divider, Anchor::Wide);
    for (const auto& [label, place] :
         {std::pair(&m_title, DialogRect{7, 7, 0, 11}), std::pair(&m_subtitle, DialogRect{7, 18, 0, 11})}) {
        QRect rect = MapDialogRect(*this, place);
        // The rows above have no width, as the labels reach up to one margin before the picture.
        rect.setRight(m_picture.x() - margin.width());
        label->setGeometry(rect);
        // Keeps a text with angle brackets from being taken for rich text.
        label->setTextFormat(Qt::PlainText);
        m_headerResizer.SetAnchor(*label, Anchor::Wide);
    }
    CsWizardPageCommonBase::SetBoldFont(m_title);
}

void CsWizardCommonBase::ShowPage(int index) {
    CsWizardPageCommonBase& page = WizardPage(index);
    // Reads the active index, which Activate has set already, and places the stack before the new
    // page comes to the front.
    ShowHeader();
    m_stack->setCurrentIndex(index);
    // An earlier page may have hidden these two; Next and Finish are settled by SetWizardButtons.
    m_back.show();
    CancelButton().show();
    // Of three pages, the first gets Next, the second Back and Next, and the last Back and Finish.
    page.SetWizardButtons((index > 0 ? WizardButtons::Back : WizardButtons::None) |
                          (index + 1 < GetPageCount() ? WizardButtons::Next : WizardButtons::Finish));
    if (m_resizable)
        page.OnInitLayout();
}

void CsWizardCommonBase::ShowHeader() {
    const CsWizardPageCommonBase& page = WizardPage(GetActiveIndex());
    m_title.setText(page.GetHeaderTitle().ToQString());
    m_subtitle.setText(page.GetHeaderSubtitle().ToQString());
    m_header.setVisible(!page.IsHeaderHidden());
    PlaceStack();
}

void CsWizardCommonBase::PlaceStack() {
    if (const CsPanel* body = Resizer().FindPanel("body"))
        m_stack->setGeometry(
            ToQRect(body->Rect()).adjusted(0, m_header.isHidden() ? 0 : m_header.height(), 0, 0));
}

void CsWizardCommonBase::resizeEvent(QResizeEvent*) {
    PlaceStack();
}

CsWizardPageCommonBase& CsWizardCommonBase::WizardPage(int index) const {
    return dynamic_cast<CsWizardPageCommonBase&>(GetPage(index));
}

CsWizardPageCommonBase::CsWizardPageCommonBase(const CString& caption, CSize size)
    : CsPropertyPage(caption, size), m_title(caption) {}

void CsWizardPageCommonBase::SetHeaderTexts(const CString& title, const CString& subtitle) {
    // A blank title falls back to the caption, but a blank subtitle stays blank.
    m_title = title.Trimmed().IsEmpty() ? GetCaption() : title;
    m_subtitle = subtitle;
    // ShowHeader takes its texts from the active page, so a call for another page that was shown
    // does not put the wrong ones up.
    if (CsWizardCommonBase* wizard = GetWizard(); wizard && WasShown())
        wizard->ShowHeader();
}

bool CsWizardPageCommonBase::IsExteriorPage() const {
    return m_hideHeader && GetWizard() && !GetWizard()->GetWatermark().IsEmpty();
}

void CsWizardPageCommonBase::SetWizardButtons(WizardButtons buttons, bool enableCancel) {
    using enum WizardButtons;
    // Starts from all four disabled, so that nothing is left over from the previous page. Finish
    // wins if the mask has both it and Next. With neither, Next is still shown, but disabled.
    DisableWizardButtons(Back | Next | Finish | Cancel);
    EnableWizardButtons(enableCancel ? buttons | Cancel : buttons);
    const bool finishes = Has(buttons, Finish);
    HideWizardButtons(finishes ? Next : Finish);
    for (QPushButton* button : GetButtons(finishes ? Finish : Next)) {
        button->show();
        // Enter has to follow whichever of the two is visible.
        button->setDefault(true);
    }
}

void CsWizardPageCommonBase::EnableWizardButtons(WizardButtons mask) {
    for (QPushButton* button : GetButtons(mask))
        button->setEnabled(true);
}

void CsWizardPageCommonBase::DisableWizardButtons(WizardButtons mask) {
    for (QPushButton* button : GetButtons(mask))
        button->setEnabled(false);
}

void CsWizardPageCommonBase::HideWizardButtons(WizardButtons mask) {
    for (QPushButton* button : GetButtons(mask))
        button->hide();
}

void CsWizardPageCommonBase::SetBoldFont(QWidget& control) {
    QFont font = control.font();
    font.setBold(true);
    control.setFont(font);
}

void CsWizardPageCommonBase::paintEvent(QPaintEvent*) {
    if (!IsExteriorPage())
        return;
    // Loaded at the first painting and then kept; after a failure the page stays plain white and
    // the next painting tries again.
    if (m_watermark.IsEmpty() && !m_watermark.LoadFromResource(GetWizard()->GetWatermark()))
        return;
    const CSize natural = m_watermark.GetImageSize();
    const QSize size(natural.cx, natural.cy);
    // The image is made in device pixels and drawn into its logical size, which keeps it sharp:
    // 100 x 200 at a ratio of 1.5 is generated as 150 x 300.
    const QSize pixels = size * devicePixelRatio();
    QPainter(this).drawImage(QRect(QPoint(), size), m_watermark.Generate({pixels.width(), pixels.height()}));
}

CsWizardCommonBase* CsWizardPageCommonBase::GetWizard() const {
    return dynamic_cast<CsWizardCommonBase*>(GetSheet());
}

std::vector<QPushButton*> CsWizardPageCommonBase::GetButtons(WizardButtons mask) const {
    // A page outside a wizard gets an empty list, which turns the functions that enable, disable
    // and hide buttons into no-ops.
    return GetWizard() ? GetWizard()->GetButtons(mask) : std::vector<QPushButton*>();
}

} // namespace kavina
