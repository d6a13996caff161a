#pragma once

#include "designer/pages/mixed.h"
#include "designer/pages/object_sheet.h"
#include "objects/property_page.h"
#include "widgets/controls/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace kavina {

/// A page of CObjPropertySheet. It names its settings twice: in `Transfer`, beside those of an object, and in
/// `DoDataExchange`, beside its controls. Whenever the user changes a control, the settings are read,
/// `UpdateControls` runs and the preview follows.
class CObjPropertyPage : public CsPropertyPage, public IPropertyPage {
public:
    /// Whether some object has loaded it.
    bool IsUsed() const { return m_used; }

    void LoadFromObject(CoObj& object) final;
    /// A page that the sheet did not offer stores nothing.
    void StoreToObject(CoObj& object) final;

protected:
    friend class CObjPropertySheet;

    /// In dialog units. The preview takes what lies below y = 166.
    static constexpr CSize kPageSize{332, 209};

    CObjPropertyPage(CObjPropertySheet& sheet, const CString& caption);

    CObjPropertySheet& Sheet() const { return m_sheet; }
    CRpDoc& GetDocument() const { return m_sheet.GetDocument(); }

    /// Loading or storing. Only objects of the page's class come here.
    virtual void Transfer(CsTransfer transfer, CoObj& object) = 0;
    virtual void WriteSample(CoText&) {}
    /// After the sample was bound to another item.
    virtual void ReadSample(CoField&) {}
    /// A function that puts back what `ReadSample` may change, as it is now; none where it changes nothing.
    virtual std::function<void()> KeepSampleValues() { return {}; }
    virtual void OnMarkupSwitchedOff() {}
    /// A deleted item is renamed to the unknown one.
    virtual void OnItemRenamed(const CString& /*key*/, const CString& /*newKey*/) {}

    void OnSetActive() override;
    /// For a control other than a button, a combo or a one-line edit.
    void OnEdited();
    /// Runs the action with the settings read, and then shows what it has made of them.
    template <typename Sender, typename Signal>
    void On(Sender& sender, Signal signal, std::function<void()> action) {
        connect(&sender, signal, this, [this, action = std::move(action)] { RunAction(action); });
    }
    void OnClick(QAbstractButton& button, std::function<void()> action);
    /// In this multi-line edit Enter means OK, and Ctrl+Enter starts a new line.
    void UseEnterForOk(QWidget& edit);

    /// Adds the strip "Náhled" at the bottom.
    void AddPreview();
    void ShowPreview(bool shown);
    void UpdatePreview();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchControls();
    void RunAction(const std::function<void()>& action);

    CObjPropertySheet& m_sheet;
    QLabel m_previewCaption;
    QLabel m_preview;
    bool m_used = false;
    bool m_watching = false;
};

void EnableControls(std::initializer_list<QWidget*> controls, bool enabled);
void ShowControls(std::initializer_list<QWidget*> controls, bool shown);
/// As it is, never as HTML.
void SetLabelText(QLabel& label, const CString& text);
Qt::Alignment ToQtAlignment(TextAlignment alignment);
/// For the screen, and never rotated.
QFont ToQFont(const LOGFONT& font);

} // namespace kavina
