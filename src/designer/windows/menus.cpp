/*
 * Lays out the designer's menus and tool bars as lists of commands and has the router fill them.
 * The order of a list is the order on screen, and kSeparator divides the groups. The menu bar
 * holds the fullest set; the tool bars made here repeat a part of it. ToMenuItems converts an
 * object's own menu to the item type that the router's FillMenu takes.
 */
#include "designer/windows/menus.h"

#include "designer/commands/command_table.h"
#include "designer/view_geometry.h"

#include <QMenuBar>
#include <QToolBar>

namespace kavina {
namespace {

using namespace Qt::StringLiterals;
using enum DesignerCommand;

MenuItem MakeZoomMenu() {
    std::vector<MenuItem> steps;
    steps.reserve(kZoomSteps.size());
    // One entry for each zoom step, with its command made from the index, so the menu follows the
    // length and order of kZoomSteps.
    for (int index = 0; index < std::ssize(kZoomSteps); ++index)
        steps.emplace_back(GetZoomCommand(index));
    return MenuItem::Submenu(u8"Měří&tko", std::move(steps));
}

std::unique_ptr<QToolBar> MakeBar(CsCommandRouter& router, const QString& title,
                                  const std::vector<CommandId>& commands) {
    // Has no parent yet, so the caller owns it until a window takes it over.
    auto bar = std::make_unique<QToolBar>(title);
    router.FillToolBar(*bar, commands);
    return bar;
}

} // namespace

CsDesignerMenus FillMenuBar(QMenuBar& bar, CsCommandRouter& router) {
    // Menus join the bar in the order of these calls. The bar owns them, so the pointers returned
    // stay good while it lives.
    const auto add = [&](const QString& title, const std::vector<MenuItem>& items) {
        QMenu* menu = bar.addMenu(title);
        router.FillMenu(*menu, items);
        return menu;
    };
    // clang-format off
    add(u"&Soubor"_s, {
        New, Open, Close, kSeparator,
        Save, SaveAs, SaveSqlDefinition, kSeparator,
        PageSetup, PaperColor, kSeparator,
        Preview, RequeryAndPreview, Print, ExportPdf, SendMail, kSeparator,
        ReportProperties, History, kSeparator,
        Exit});
    add(u"Úpr&avy"_s, {
        Undo, Redo, kSeparator,
        Cut, Copy, Paste, PasteLink, Delete, kSeparator,
        SelectAll, Find, kSeparator,
        Settings});
    add(u"&Vložit"_s, {
        SelectTool, kSeparator,
        InsertField, InsertSummary, InsertText, kSeparator,
        FrameTool, LineTool, kSeparator,
        InsertPicture, InsertLogo, InsertStamp, kSeparator,
        InsertChart, InsertBarcode, InsertQrCode, InsertComponent, InsertOleObject, kSeparator,
        SectionProperties, InsertSection, InsertGroup});
    // The first submenu has the same commands in the same order as the buttons of CsFormatBar, so
    // the two lists change together.
    add(u"O&bjekt"_s, {
        Properties, OpenComponent, kSeparator,
        MenuItem::Submenu(u8"Pís&mo", {Bold, Italic, Underline, kSeparator, TextLeft, TextCenter, TextRight}),
        MenuItem::Submenu("Z&arovnat", {AlignLeft, AlignRight, AlignTop, AlignBottom, kSeparator,
                                        AlignWidth, AlignHeight, AlignSize}),
        MenuItem::Submenu("&Sekce", {DeleteSection, MergeSections, kSeparator, EditGrouping, DeleteGroup}),
        kSeparator,
        BringToFront, BringForward, SendBackward, SendToBack, kSeparator,
        NaturalSize, FitSizeToText, FitHeightToText, kSeparator,
        Stack, SwapHorizontally, SwapVertically});
    // clang-format on
    CsDesignerMenus menus;
    menus.view = add(u"&Zobrazit"_s,
                     {ToggleRulers, ToggleGrid, ToggleContent, kSeparator, ZoomIn, ZoomOut, MakeZoomMenu()});
    menus.window = add(u"&Okno"_s, {Split, NextPane, PreviousPane, kSeparator, Cascade, Tile});
    add(u"&Nápověda"_s, {About});
    return menus;
}

std::unique_ptr<QToolBar> MakeStandardBar(CsCommandRouter& router) {
    return MakeBar(router, u"Standardní"_s,
                   {New,          Open,       Save,       kSeparator, PageSetup,  Preview,
                    Print,        kSeparator, Cut,        Copy,       Paste,      kSeparator,
                    Undo,         Redo,       kSeparator, Find,       Properties, kSeparator,
                    ToggleRulers, ToggleGrid, ZoomOut,    ZoomIn});
}

std::unique_ptr<QToolBar> MakeInsertBar(CsCommandRouter& router) {
    // Leaves out InsertOleObject, InsertSection and InsertGroup, which the menu of the same name
    // has.
    return MakeBar(router, u"Vložit"_s,
                   {SelectTool, kSeparator, InsertField, InsertSummary, InsertText, kSeparator, FrameTool,
                    LineTool, kSeparator, InsertPicture, InsertLogo, InsertStamp, kSeparator, InsertChart,
                    InsertBarcode, InsertQrCode, InsertComponent, kSeparator, SectionProperties});
}

std::unique_ptr<QToolBar> MakeArrangeBar(CsCommandRouter& router) {
    return MakeBar(router, u"Uspořádání"_s,
                   {AlignLeft, AlignRight, AlignTop, AlignBottom, kSeparator, AlignWidth, AlignHeight,
                    AlignSize, kSeparator, BringToFront, SendToBack});
}

std::vector<MenuItem> ToMenuItems(const CsObjectMenu& menu) {
    std::vector<MenuItem> items;
    // By copy, because the text is changed below while the menu passed in is const.
    for (CsMenuEntry entry : menu) {
        // A caption is free text in which an ampersand is meant literally, while Qt takes a single
        // one as a mnemonic mark: "A & B" must become "A && B" to be shown as written.
        if (entry.command == ObjectCommand::Caption)
            entry.text.Replace("&", "&&");
        items.emplace_back(entry.command, entry.text);
    }
    return items;
}

} // namespace kavina
