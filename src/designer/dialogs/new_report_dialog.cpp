/*
 * Asks for a data source and the kind of the new report. The constructor sorts its own copy of the
 * sources and then fills the list from it, so that after OK the current row is the index of the
 * chosen source. A double click on a source counts as OK.
 */
#include "designer/dialogs/new_report_dialog.h"

#include <QCollator>

#include <algorithm>

namespace kavina {

namespace {

QString CaptionOf(const DataSource& source) {
    return (source.isQuery ? source.title + " (dotaz)" : source.title).ToQString();
}

} // namespace

CRecordDlg::CRecordDlg(std::vector<DataSource> sources)
    : CsDialog(u8"Nová sestava", {310, 179}), m_sources(std::move(sources)) {
    AddControls({
        {Static::Label, "Zdroj dat", {7, 7, 150, 10}},
        {m_sourceList, {7, 18, 150, 133}, Anchor::All},
        {Static::Group, "Typ sestavy", {164, 7, 139, 144}, Anchor::TopRight},
        {m_kindRadios[0], u8"&Standardní", {171, 21, 125, 10}, Anchor::TopRight},
        {Static::Note, "Tisk dokladu\nnebo soupisky", {183, 32, 113, 18}, Anchor::TopRight},
        {m_kindRadios[1], u8"&Formulář", {171, 53, 125, 10}, Anchor::TopRight},
        {Static::Note, u8"Tisk do předtištěných formulářů", {183, 64, 113, 18}, Anchor::TopRight},
        {m_kindRadios[2], u8"&Obálka", {171, 85, 125, 10}, Anchor::TopRight},
        {Static::Note, u8"Tisk adresy odesílatele\na adresáta", {183, 96, 113, 18}, Anchor::TopRight},
        {m_kindRadios[3], u8"&Adresní štítky ", {171, 117, 125, 10}, Anchor::TopRight},
        {Static::Note, u8"Tisk adres na arch samolepících štítků", {183, 128, 113, 18}, Anchor::TopRight},
    });
    AddOkCancel();

    // Sorts by the caption as shown, including the mark of a query, in Czech order. Equal captions
    // keep the order in which they were given. Sorting after the list is filled would make
    // `GetChoice` return the wrong source.
    std::ranges::stable_sort(m_sources, QCollator(QLocale(QLocale::Czech)), CaptionOf);
    for (const DataSource& source : m_sources)
        m_sourceList.addItem(CaptionOf(source));
    m_sourceList.setCurrentRow(0);
    m_kindRadios.SetIndex(0);
    // An empty list has no current row, and `GetChoice` would then throw from `at`.
    OkButton().setEnabled(!m_sources.empty());
    connect(&m_sourceList, &QListWidget::itemDoubleClicked, this, &CsDialog::PressOk);
}

DataSourceChoice CRecordDlg::GetChoice() const {
    return {m_sources.at(m_sourceList.currentRow()), m_kindRadios.GetIndex()};
}

} // namespace kavina
