/*
 * Gives the Qt application a fixed light look and Czech texts, and offers the other widgets code
 * one way to the host's main window, to error messages and to the cursor. SetUpWindowLook sets
 * style, palette and translation in turn, so it needs a QApplication that exists already. Status
 * texts and commands go through GetMainWindow, which is asked anew at each call, and are dropped
 * while there is no main window. CWaitCursor and RunModal work together through Qt's stack of
 * override cursors.
 */
#include "widgets/application.h"

#include "kavina/error.h"
#include "kavina/prompts.h"
#include "platform/values/scope.h"
#include "toolkit/reporting.h"

#include <QApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QPointer>
#include <QStyle>
#include <QToolTip>
#include <QTranslator>

#include <new>

using namespace Qt::StringLiterals;

namespace kavina {

namespace {

/// Qt says "Zrušit" where all our own dialogs say "Storno".
class CzechTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* comment,
                      int count) const override {
        if (std::string_view(source) == "Cancel")
            return u"Storno"_s;
        return QTranslator::translate(context, source, comment, count);
    }
    // A QTranslator without a loaded catalogue counts as empty. This one can translate "Cancel"
    // even then, so it must not be taken for empty when it is installed.
    bool isEmpty() const override { return false; }
};

QPalette MakeLightPalette() {
    const QColor face(0xF3, 0xF4, 0xF6);
    const QColor text(0x1F, 0x23, 0x28);
    QPalette palette(face, face);
    for (const auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        // Without a group this sets the colour for all groups, so the grey for Disabled has to
        // follow it. The same holds for Base below.
        palette.setColor(role, text);
        palette.setColor(QPalette::Disabled, role, QColor(0x9A, 0x9F, 0xA6));
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    palette.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF8, 0xFA));
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x2F, 0x6F, 0xDE));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Midlight, QColor(0xE3, 0xE5, 0xE9));
    palette.setColor(QPalette::Mid, QColor(0xC4, 0xC8, 0xCE));
    palette.setColor(QPalette::Dark, QColor(0x9A, 0x9F, 0xA6));
    return palette;
}

} // namespace

void SetUpWindowLook() {
    QApplication::setStyle(u"Fusion"_s);
    QApplication::setPalette(MakeLightPalette());
    // Tooltips have a palette of their own, which the application's palette does not replace.
    QToolTip::setPalette(QApplication::palette());
    InstallCzechTranslation();
}

void InstallCzechTranslation() {
    // The application owns the translator. The QPointer turns null when that object dies, so a
    // later application in the same process gets a new one.
    static QPointer<QTranslator> translator;
    if (translator)
        return;
    translator = new CzechTranslator(qApp);
    // A failed load is only logged: the translator is installed all the same, and still turns
    // "Cancel" into "Storno".
    if (!translator->load(u"qtbase_cs"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qWarning("Qt's Czech translation is not installed");
    QApplication::installTranslator(translator);
}

QWidget* GetDialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    IMainWindow* window = GetMainWindow();
    return window ? &window->GetWidget() : QApplication::activeWindow();
}

void SetStatusText(const CString& text) {
    if (IMainWindow* window = GetMainWindow())
        window->SetStatusText(text);
}

void SendHostCommand(HostCommand command) {
    if (IMainWindow* window = GetMainWindow())
        window->OnCommand(command);
}

bool RunUserAction(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const CsUserException&) {
        // Caught ahead of CsException, so that it ends the action without a second message.
        return false;
    } catch (const CsException& error) {
        GetPrompts().ShowMessage(error.GetErrorMessage(), MessageIcon::Exclamation);
        return false;
    } catch (const std::bad_alloc&) {
        GetPrompts().ShowMessage(kOutOfMemoryText, MessageIcon::Exclamation);
        return false;
    }
}

CWaitCursor::CWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor() {
    QApplication::restoreOverrideCursor();
}

int RunModal(QDialog& dialog) {
    if (!QApplication::overrideCursor())
        return dialog.exec();
    // Goes on top of the hourglass in Qt's stack. The scope exit takes off just this one, also
    // when exec throws, and the hourglass shows again.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const CsScopeExit restore([] { QApplication::restoreOverrideCursor(); });
    return dialog.exec();
}

} // namespace kavina
