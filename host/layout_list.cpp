/*
 * Shows a modal list of the layouts in the current layout's folder and gives the full choice, or
 * nothing when it is cancelled or the folder has none.
 */
#include "layout_list.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavina::host {

using namespace Qt::StringLiterals;

std::optional<std::filesystem::path> ChooseLayout(QWidget& parent, const std::filesystem::path& current) {
    constexpr QSize kSize{380, 340};
    const QDir folder(current.parent_path());
    const QStringList names =
        folder.entryList({u"*.rkv"_s, u"*.xml"_s}, QDir::Files, QDir::Name | QDir::LocaleAware);

    // The widgets live on the stack and are declared after the dialog that becomes their parent,
    // so they are destroyed first and it never deletes them itself.
    QDialog dialog(&parent);
    dialog.setWindowTitle(u"Tiskové sestavy"_s);
    dialog.resize(kSize);
    QVBoxLayout layout(&dialog);
    QListWidget list;
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout.addWidget(&list);
    layout.addWidget(&buttons);

    list.addItems(names);
    list.setSpacing(2);
    // `indexOf` gives -1 when the current layout is not listed, which becomes row 0. In an empty
    // list that selects nothing, hence the check of `currentItem` after the dialog closes.
    list.setCurrentRow(
        std::max(static_cast<int>(names.indexOf(QString::fromStdString(current.filename()))), 0));
    buttons.button(QDialogButtonBox::Ok)->setText(u"&Náhled"_s);
    for (QAbstractButton* button : buttons.buttons())
        button->setIcon({});
    QObject::connect(&buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(&buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(&list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);

    if (dialog.exec() != QDialog::Accepted || !list.currentItem())
        return std::nullopt;
    // The list holds bare file names, so the folder is put back in front.
    return current.parent_path() / list.currentItem()->text().toStdString();
}

} // namespace kavina::host
