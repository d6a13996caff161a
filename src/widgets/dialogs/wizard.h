#pragma once

#include "toolkit/graphics/svg_document.h"
#include "widgets/dialogs/paged_dialog.h"

#include <QLabel>

class QStackedWidget;

namespace kavina {

enum class WizardButtons : unsigned { None = 0, Back = 1, Next = 2, Finish = 4, Cancel = 8, Help = 16 };

constexpr WizardButtons operator|(WizardButtons a, WizardButtons b) {
    return static_cast<WizardButtons>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

class CsWizardPageCommonBase;

/// Pages one after another, under a header and above "Zpět", "Další" or "Dokončit", and "Storno".
/// DoModal is true after Finish. It tells the host's main window when it appears.
class CsWizardCommonBase : public CsPagedDialog {
public:
    /// The pictures are built-in SVG files ("pictures/wizard.svg"); either may be empty.
    CsWizardCommonBase(const CString& title, CString watermark, CString headerPicture,
                       QWidget* parent = nullptr);

    void AddPage(CsWizardPageCommonBase& page);
    /// Before it is shown. By default it has a fixed size.
    void SetResizable(bool resizable) { m_resizable = resizable; }
    /// Nothing leaves a text as it is.
    void SetPageHeader(int index, const std::optional<CString>& title,
                       const std::optional<CString>& subtitle);

    /// Of a mask. Help is hidden until the derived wizard shows and connects it.
    std::vector<QPushButton*> GetButtons(WizardButtons mask);
    const CString& GetWatermark() const { return m_watermark; }

protected:
    /// The place to add anchors of your own to a wizard that can be resized.
    virtual void OnInitLayout() {}

    bool IsResizable() const override { return m_resizable; }
    void Prepare() override;
    bool OnOK() override;

private:
    friend class CsWizardPageCommonBase;

    void resizeEvent(QResizeEvent* event) override;
    void CreateFrame(QSize pageSize) override;
    void CreateHeader(QSize size);
    void PlaceStack();
    void ShowPage(int index) override;
    void ShowHeader();
    CsWizardPageCommonBase& WizardPage(int index) const;

    CString m_watermark;
    CString m_headerPicture;
    bool m_resizable = false;
    QWidget m_header;
    CsWndResizer m_headerResizer;
    QLabel m_title;
    QLabel m_subtitle;
    QLabel m_picture;
    QStackedWidget* m_stack;
    QPushButton m_back;
    QPushButton m_next;
    QPushButton m_help;
};

/// When it comes to the front, the buttons suit its place in the row; OnSetActive may then change them.
class CsWizardPageCommonBase : public CsPropertyPage {
public:
    /// The caption is the header's title until another is set.
    CsWizardPageCommonBase(const CString& caption, CSize size);

    void SetHeaderTexts(const CString& title, const CString& subtitle);
    const CString& GetHeaderTitle() const { return m_title; }
    const CString& GetHeaderSubtitle() const { return m_subtitle; }

    /// A page without a header has the header's room too. It is exterior when the wizard has a watermark:
    /// white, with that picture in its top left corner.
    void SetHideHeader(bool hide) { m_hideHeader = hide; }
    bool IsHeaderHidden() const { return m_hideHeader; }
    bool IsExteriorPage() const;

    /// Enables just these of Back, Next and Finish. Finish takes the place of Next.
    void SetWizardButtons(WizardButtons buttons, bool enableCancel = true);
    void EnableWizardButtons(WizardButtons mask);
    void DisableWizardButtons(WizardButtons mask);
    void HideWizardButtons(WizardButtons mask);

    static void SetBoldFont(QWidget& control);

protected:
    friend class CsWizardCommonBase;

    /// False keeps the wizard open. The controls have been saved.
    virtual bool OnWizardFinish() { return true; }
    /// Each time it comes to the front of a wizard that can be resized.
    virtual void OnInitLayout() {}

    void paintEvent(QPaintEvent* event) override;

private:
    CsWizardCommonBase* GetWizard() const;
    std::vector<QPushButton*> GetButtons(WizardButtons mask) const;

    CString m_title;
    CString m_subtitle;
    bool m_hideHeader = false;
    CsSvgDocument m_watermark;
};

} // namespace kavina
