/*
 * Asks the user through modal Qt message boxes and file dialogs, and turns the outcome back into
 * the program's own values. Ask and ChooseFile follow the same path: install the translation,
 * build the dialog on the common parent, run it through RunModal and map the result. The helpers
 * above them supply icons, answers, captions and filter texts. In ChooseFile the filter texts also
 * serve as keys, so their order must match the request's filters.
 */
#include "widgets/window_prompts.h"

#include "platform/system/native_path.h"
#include "toolkit/files/file_dialog.h"
#include "widgets/application.h"
#include "widgets/icons.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace kavina {

namespace {

constexpr QSize kMessageIconSize(40, 40);

QIcon IconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return LoadIcon("message-information");
    case MessageIcon::Question: return LoadIcon("message-question");
    case MessageIcon::Exclamation: return LoadIcon("message-warning");
    case MessageIcon::Stop: return LoadIcon("message-error");
    // An icon that is null gives a null pixmap, and the box then shows no picture.
    case MessageIcon::None: break;
    }
    return {};
}

/// The first is the default, and the last is what closing the box means.
std::vector<Answer> AnswersOf(PromptButtons buttons) {
    using enum Answer;
    // For YesNo, closing the box therefore means No; a lone Ok is both the default and the way
    // out.
    switch (buttons) {
    case PromptButtons::OkCancel: return {Ok, Cancel};
    case PromptButtons::YesNo: return {Yes, No};
    case PromptButtons::YesNoCancel: return {Yes, No, Cancel};
    case PromptButtons::RetryCancel: return {Retry, Cancel};
    case PromptButtons::Ok: break;
    }
    return {Ok};
}

QString CaptionOf(Answer answer) {
    switch (answer) {
    case Answer::Cancel: return u"Storno"_s;
    case Answer::Retry: return u"&Opakovat"_s;
    case Answer::Yes: return u"&Ano"_s;
    case Answer::No: return u"&Ne"_s;
    case Answer::Ok: break;
    }
    return u"OK"_s;
}

QStringList PatternsOf(const FileFilter& filter) {
    // "*.txt; *.csv;" gives "*.txt" and "*.csv": the empty part after the last semicolon is
    // dropped, and the blanks are trimmed below.
    QStringList patterns = filter.pattern.ToQString().split(u';', Qt::SkipEmptyParts);
    // "*.*" means every file, also one without a dot.
    for (QString& pattern : patterns)
        pattern = pattern.trimmed() == u"*.*" ? u"*"_s : pattern.trimmed();
    return patterns;
}

/// Qt reads the patterns from the parentheses that end the text.
QString ToNameFilter(const FileFilter& filter) {
    // Patterns already quoted in the description are cut off, so they do not appear twice: "Text
    // (*.txt)" is reduced to "Text" and gets its parentheses back from the real patterns.
    const QString name = filter.description.ToQString().section(u" ("_s, 0, 0);
    return name + u" ("_s + PatternsOf(filter).join(u' ') + u')';
}

QString DefaultSuffixOf(const FileFilter& filter) {
    // Only the first pattern counts: "*.txt" gives "txt", while "*" or an empty filter gives no
    // suffix.
    const QString pattern = PatternsOf(filter).value(0);
    return pattern.startsWith(u"*.") ? pattern.mid(2) : QString();
}

} // namespace

void CsWindowPrompts::ShowMessage(const CString& text, MessageIcon icon) {
    CsWindowPrompts::Ask(text, PromptButtons::Ok, Answer::Ok, icon);
}

void CsWindowPrompts::ShowStatus(const CString& text) {
    SetStatusText(text);
}

Answer CsWindowPrompts::Ask(const CString& text, PromptButtons buttons, Answer, MessageIcon icon) {
    InstallCzechTranslation();
    // Carriage returns are removed, and the line feeds that remain still break the lines.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                    text.ToQString().remove(u'\r'), QMessageBox::NoButton, GetDialogParent());
    // The screen's pixel ratio is passed on so that the icon stays sharp on a scaled display.
    box.setIconPixmap(IconOf(icon).pixmap(kMessageIconSize, box.devicePixelRatio()));
    // Messages quote layouts and data, which must never be taken for markup.
    box.setTextFormat(Qt::PlainText);

    // One role keeps the buttons in our order on every desktop.
    const std::vector<Answer> answers = AnswersOf(buttons);
    QList<QPushButton*> shown;
    for (const Answer answer : answers)
        shown.append(box.addButton(CaptionOf(answer), QMessageBox::ActionRole));
    box.setDefaultButton(shown.first());
    // Qt cannot tell from the action role which of several buttons means cancel, so without this
    // Escape and the close button might do nothing.
    box.setEscapeButton(shown.last());

    RunModal(box);
    const qsizetype clicked = shown.indexOf(box.clickedButton());
    // When no button of ours was clicked the last answer stands, the same as for closing the box.
    return clicked < 0 ? answers.back() : answers[clicked];
}

std::optional<FileChoice> CsWindowPrompts::ChooseFile(const FileRequest& request) {
    InstallCzechTranslation();
    const bool saving = request.purpose == FileRequest::Purpose::Save;
    QFileDialog dialog(GetDialogParent(), request.title.ToQString(), PathToQString(request.folder));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening insists on a file that does.
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);

    QStringList filters;
    for (const FileFilter& filter : request.filters)
        filters.append(ToNameFilter(filter));
    const auto useFilter = [&](const QString& filter) {
        // The suffix is for names typed without one, so it matters only when saving. A filter for
        // every file sets an empty suffix, which clears the one before.
        if (const qsizetype index = filters.indexOf(filter); saving && index >= 0)
            dialog.setDefaultSuffix(DefaultSuffixOf(request.filters[index]));
    };
    if (!filters.isEmpty()) {
        // A negative index leaves the choice to the file name.
        const int index =
            request.filterIndex >= 0 ? request.filterIndex : FindFileFilter(request.filters, request.name);
        dialog.setNameFilters(filters);
        // An index outside the list falls back to the first filter.
        dialog.selectNameFilter(filters.value(index, filters.first()));
        // The signal reports only later choices by the user, so the initial filter has to be
        // applied by hand.
        useFilter(dialog.selectedNameFilter());
        QObject::connect(&dialog, &QFileDialog::filterSelected, useFilter);
    }
    dialog.selectFile(PathForDisplay(request.name));
    // The list's columns would keep widths that cut the type and the date short: they take what they show,
    // and the name the rest.
    if (auto* details = dialog.findChild<QTreeView*>(u"treeView"_s)) {
        QHeaderView& header = *details->header();
        // Otherwise the last column would stretch too and compete with the name for the free
        // width.
        header.setStretchLastSection(false);
        for (int column = 0; column < header.count(); ++column)
            header.setSectionResizeMode(column,
                                        column == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    }

    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The filter index is -1 when the request had no filters.
    return FileChoice{PathFromQString(dialog.selectedFiles().first()),
                      static_cast<int>(filters.indexOf(dialog.selectedNameFilter()))};
}

} // namespace kavina
