#pragma once

#include "widgets/commands/command.h"

#include <QToolBar>

namespace kavina {

class CFontComboBox;
class CRpView;
class CsCommandRouter;
class CSizeComboBox;

/// The font, size, styles and alignment of the selected texts.
class CsFormatBar final : public QToolBar {
public:
    /// `activeView` may give null. The router's targets should include `GetCommands`.
    CsFormatBar(CsCommandRouter& router, std::function<CRpView*()> activeView);

    /// The keys that lead to the two combos. Esc leads out of them.
    CsCommandMap& GetCommands() { return m_commands; }

private:
    void ShowCommonFont();
    /// Ends with the focus back in the view, so that a refused text gives way to the real value.
    void Apply(const std::function<void(CRpView&)>& change);
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::function<CRpView*()> m_activeView;
    CFontComboBox* m_face;
    CSizeComboBox* m_size;
    CsCommandMap m_commands;
};

} // namespace kavina
