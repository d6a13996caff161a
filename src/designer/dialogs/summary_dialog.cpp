/*
 * Shows a report's summary, statistics and edit history as three pages of one property sheet.
 * OnSummaryInfo loads a working copy of the data, the pages read and write that copy through
 * references, and the document is touched only after OK. Two tables pair captions with record
 * members, so the same loops build the rows and exchange their texts.
 */
#include "designer/dialogs/summary_dialog.h"

#include "engine/document.h"
#include "engine/model/editing.h"
#include "engine/model/layout_properties.h"
#include "engine/summary/summary_sheet.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "widgets/dialogs/property_sheet.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kavina {

namespace {

constexpr CSize kPageSize{250, 164};
constexpr int kRowStep = 15;

// Names a text member of Record without naming an object. The pages apply it to their own data
// with the .* operator.
template <typename Record>
struct TextRow {
    const char8_t* caption;
    CString Record::*text;
};

// A new entry here is enough to get another row, since the edit array takes its size from this
// table. Each row also pushes the controls below it down by kRowStep.
constexpr TextRow<tsSummarySheet> kSummaryRows[] = {
    {u8"Název", &tsSummarySheet::title},          {u8"Agenda", &tsSummarySheet::subject},
    {u8"Autor", &tsSummarySheet::author},         {u8"Klíč", &tsSummarySheet::keywords},
    {u8"Šablona", &tsSummarySheet::templateName},
};

using Statistics = tsSummarySheet::Statistics;
constexpr TextRow<Statistics> kStatisticsRows[] = {
    {u8"Vytvořeno", &Statistics::createDate},    {u8"Změněno", &Statistics::lastSaveDate},
    {u8"Vytištěno", &Statistics::lastPrintDate}, {u8"Uložil", &Statistics::lastAuthor},
    {u8"Číslo revize", &Statistics::revNumber},  {u8"Čas editace", &Statistics::editTime},
    {u8"Počet stran", &Statistics::numPages},    {u8"Počet slov", &Statistics::numWords},
    {u8"Počet znaků", &Statistics::numChars},
};

class CSummPage : public CsPropertyPage {
public:
    explicit CSummPage(tsSummarySheet& sheet)
        : CsPropertyPage(u8"Souhrnné informace", kPageSize), m_sheet(sheet) {
        // Five rows start at 7, 22, 37, 52 and 67, which leaves y at 82 for the comments. Those
        // end at 142, just above the check box at 147, so a sixth row would make them overlap.
        int y = 7;
        for (std::size_t row = 0; row < m_edits.size(); ++row, y += kRowStep)
            AddControls({{Static::Label, kSummaryRows[row].caption, {7, y, 42, 12}},
                         {m_edits[row], {50, y, 193, 12}}});
        // Otherwise Tab would be typed into the text and the keyboard user could not move on to
        // the next control.
        m_commentsEdit.setTabChangesFocus(true);
        AddControls({{Static::Label, u8"Úpravy", {7, y, 42, 12}}, {m_commentsEdit, {50, y, 193, 60}}});
        if (sheet.showsUseDecimal)
            AddControls({{m_decimalCheck, u8"Pro výpočty používat Decimal", {50, 147, 193, 10}}});
    }

private:
    void DoDataExchange(CDataExchange& dx) override {
        for (std::size_t row = 0; row < m_edits.size(); ++row)
            DDX_Text(dx, m_edits[row], m_sheet.*kSummaryRows[row].text);
        DDX_Text(dx, m_commentsEdit, m_sheet.comments);
        // Runs even when the check box was not placed on the page. The box then just carries the
        // loaded value back unchanged.
        DDX_Check(dx, m_decimalCheck, m_sheet.useDecimal);
    }

    tsSummarySheet& m_sheet;
    std::array<QLineEdit, std::size(kSummaryRows)> m_edits;
    QPlainTextEdit m_commentsEdit;
    QCheckBox m_decimalCheck;
};

class CStatPage : public CsPropertyPage {
public:
    explicit CStatPage(tsSummarySheet& sheet)
        : CsPropertyPage(u8"Statistické údaje", kPageSize), m_sheet(sheet) {
        // Nine rows end with y at 142, so the last line reaches 154 of the page's 164 units.
        int y = 7;
        for (std::size_t row = 0; row < m_values.size(); ++row, y += kRowStep) {
            AddControls({{Static::Label, kStatisticsRows[row].caption, {7, y, 66, 12}},
                         {m_values[row], {75, y, 168, 12}}});
            // A QLabel guesses the format by default, and a stored text that looks like markup
            // would be rendered instead of shown literally.
            m_values[row].setTextFormat(Qt::PlainText);
            m_values[row].setText((sheet.statistics.*kStatisticsRows[row].text).ToQString());
        }
        AddControls({{Static::Label, u8"Stupeň ochrany", {7, y, 66, 12}}, {m_securityEdit, {75, y, 40, 12}}});
    }

private:
    // The statistics are filled in once by the constructor and are read-only, so the protection
    // level is the one value that can change here.
    void DoDataExchange(CDataExchange& dx) override { DDX_Int(dx, m_securityEdit, m_sheet.security); }

    tsSummarySheet& m_sheet;
    std::array<QLabel, std::size(kStatisticsRows)> m_values;
    QLineEdit m_securityEdit;
};

class CdHist : public CsPropertyPage {
public:
    explicit CdHist(CString& history) : CsPropertyPage(u8"Historie úprav", kPageSize), m_history(history) {
        m_historyEdit.setTabChangesFocus(true);
        AddControls({{m_historyEdit, {7, 7, 236, 150}}});
    }

private:
    void DoDataExchange(CDataExchange& dx) override { DDX_Text(dx, m_historyEdit, m_history); }

    CString& m_history;
    QPlainTextEdit m_historyEdit;
};

} // namespace

void OnSummaryInfo(CRpDoc& document, QWidget* parent) {
    const bool shiftDown = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    // The pages keep references into this object, so it has to be declared before them and outlive
    // them.
    tsSummarySheet values =
        tsSummarySheet::LoadFrom(document.Summary(), document.Properties().repUseDecimal, shiftDown);
    CsPropertySheet sheet(LoadResString(StringId::ReportProperties), parent);
    // Pages declared after the sheet are destroyed before it. A Qt parent that goes first deletes
    // its children, which must not happen to local objects.
    CSummPage summary(values);
    CStatPage statistics(values);
    CdHist history(values.history);
    sheet.AddPage(summary);
    sheet.AddPage(statistics);
    sheet.AddPage(history);
    if (sheet.DoModal())
        ApplySummarySheet(document, values);
}

} // namespace kavina
