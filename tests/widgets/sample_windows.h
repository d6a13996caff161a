/*
 * Builds two windows that exercise the dialog classes: a dialog with many kinds of control, and a
 * wizard of two pages. Their constructors turn tables of captions and rectangles into controls,
 * and DoDataExchange ties those controls to plain members that a test can set or read. The
 * controls and pages are members too, constructed before the constructor body that passes them on
 * and destroyed before the base class.
 */
#pragma once

#include "widgets/controls/color_combo.h"
#include "widgets/controls/font_combo.h"
#include "widgets/controls/radio_group.h"
#include "widgets/controls/spin_edit.h"
#include "widgets/dialogs/wizard.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

/// Windows with one of everything, for the tests and for the program that shows them on a real desktop.
namespace kavina::test {

// Some defaults are awkward ones: alignment and bold start as mixed, and 72 is not among the
// resolutions that the combo is filled with.
struct SampleValues {
    CString name = u8"Faktura";
    int count = 120;
    double height = 38.1;
    int alignment = kMixedValue;
    int bold = kMixedCheck;
    int resolution = 72;
    COLORREF color = 0x000080;
    CString face = u8"Chybějící";
    // Split in two because a hex escape takes in every hex digit after it, and would read the c as
    // part of \xA0.
    CString note = "a\r\nb\xA0"
                   "c";
};

class SampleDialog : public CsDialog {
public:
    SampleDialog() : CsDialog(u8"Vzorový štítek", {260, 196}) {
        // Rectangles are left, top, width and height, and the right margin starts at 253 of 260:
        // 50 + 203 for the name, 111 + 142 for the note.
        AddControls({
            {Static::Label, u8"&Název:", {7, 7, 40, 12}},
            {nameEdit, {50, 7, 203, 12}, Anchor::Wide},
            {Static::Group, u8"Rozměry", {7, 24, 120, 63}},
            {Static::Label, u8"&Počet:", {14, 38, 36, 12}},
            {countSpin, {50, 38, 45, 12}},
            {Static::Label, u8"Výš&ka:", {14, 53, 36, 12}},
            {heightSpin, {50, 53, 45, 12}},
            {Static::Unit, "mm", {99, 53, 20, 12}},
            {Static::Label, u8"K&valita:", {14, 68, 36, 12}},
            {resolutionCombo, {50, 68, 70, 12}},
            {Static::Group, u8"Písmo", {134, 24, 119, 63}, Anchor::Wide},
            {faceCombo, u8"Písmo", {141, 38, 105, 12}, Anchor::Wide},
            {colorCombo, u8"Barva", {141, 53, 105, 12}, Anchor::Wide},
            {boldBox, u8"&Tučné", {141, 69, 60, 10}},
            {alignment[0], u8"V&levo", {7, 92, 50, 10}},
            {alignment[1], u8"Vp&ravo", {60, 92, 50, 10}},
            {list, {7, 107, 100, 61}},
            {noteEdit, u8"Poznámka", {111, 107, 142, 61}},
        });
        AddOkCancel();
        // Comes after AddControls, which places the two controls it divides; FindPanel in turn
        // needs the panels made here.
        Resizer().CreateSplitContainer("split", list, noteEdit)->SetAnchor(Anchor::All);
        Resizer().FindPanel(list)->SetMinSize({60, 1});
        FillCombo(resolutionCombo, {{"300 DPI", 300}, {"600 DPI", 600}});
        faceCombo.EnumFontFamiliesEx();
    }

    void DoDataExchange(CDataExchange& dx) override {
        DDX_Text(dx, nameEdit, values.name);
        DDX_Int(dx, countSpin, values.count, 1, 999);
        DDX_Double(dx, heightSpin, values.height, 1.5, 300);
        DDX_CBItemData(dx, resolutionCombo, values.resolution);
        DDX_CBString(dx, faceCombo, values.face);
        DDX_CBColor(dx, colorCombo, values.color);
        DDX_Check3State(dx, boldBox, values.bold);
        DDX_Radio(dx, alignment, values.alignment);
        DDX_Text(dx, noteEdit, values.note);
    }

    SampleValues values;
    QLineEdit nameEdit;
    CsSpinEdit countSpin{1, 100};
    CsSpinEdit heightSpin{15, 100};
    QComboBox resolutionCombo;
    CFontComboBox faceCombo;
    CCBColor colorCombo;
    QCheckBox boldBox;
    CsRadioGroup alignment{2};
    QListWidget list;
    QPlainTextEdit noteEdit;
};

class SampleWizardPage : public CsWizardPageCommonBase {
public:
    // Both the note and the edit end at 253 whatever left is: at 90 the edit starts at 122 and is
    // 131 wide, at 7 it starts at 39 and is 214 wide.
    SampleWizardPage(const CString& caption, int left, int height)
        : CsWizardPageCommonBase(caption, {260, height}) {
        AddControls({
            {Static::Note,
             u8"Zadejte, kolik štítků se má na každou stranu vytisknout.",
             {left, 7, 253 - left, 20},
             Anchor::Wide},
            {Static::Label, u8"&Počet:", {left, 30, 30, 12}},
            {edit, {left + 32, 30, 221 - left, 12}, Anchor::Wide},
        });
    }

    void DoDataExchange(CDataExchange& dx) override { DDX_Int(dx, edit, count, 1, 9); }
    bool OnWizardFinish() override { return count != kRefused; }

    // Lies within the 1 to 9 of DoDataExchange, so this count passes the range check and it is
    // OnWizardFinish that refuses it.
    static constexpr int kRefused = 7;
    QLineEdit edit;
    int count = 1;
};

class SampleWizard : public CsWizardCommonBase {
public:
    SampleWizard()
        : CsWizardCommonBase(u8"Průvodce štítky", "pictures/wizard-watermark.svg",
                             "pictures/wizard-header.svg") {
        first.SetHideHeader(true);
        last.SetHeaderTexts({}, u8"Poslední krok před tiskem");
        AddPage(first);
        AddPage(last);
        SetResizable(true);
    }

    // Remembered in this object alone, so a new wizard starts without a saved size.
    std::optional<CSize> GetSavedWindowSize() const override { return savedSize; }
    void SaveWindowSize(CSize newSize) override { savedSize = newSize; }

    SampleWizardPage first{u8"Úvod", 90, 120};
    SampleWizardPage last{u8"Počet štítků", 7, 80};
    std::optional<CSize> savedSize;
};

} // namespace kavina::test
