#include "designer/commands/command_table.h"

#include "designer/view_geometry.h"
#include "toolkit/text/format.h"

namespace kavina {

DesignerCommand GetZoomCommand(int zoomIndex) {
    return DesignerCommand{static_cast<int>(DesignerCommand::FirstZoomStep) + zoomIndex};
}

std::vector<CommandInfo> GetCommandTable() {
    using enum DesignerCommand;
    std::vector<CommandInfo> table{
        {New, u8"&Nová sestava...", u8"Vytvoří novou sestavu.", "new", "Ctrl+N"},
        {Open, u8"&Otevřít...", u8"Otevře existující sestavu.", "open", "Ctrl+O"},
        {Close, u8"&Zavřít", u8"Zavře aktivní sestavu."},
        {Save, u8"&Uložit", u8"Uloží aktivní sestavu.", "save", "Ctrl+S"},
        {SaveAs, u8"Uložit j&ako...", u8"Uloží aktivní sestavu pod novým názvem."},
        {SaveSqlDefinition, u8"Uložit &DAT soubor", u8"Uloží XML definici SQL dotazu do DAT souboru."},
        {PageSetup, u8"Nastavení &stránky...", u8"Změní formát papíru a okraje.", "page-setup"},
        {PaperColor, u8"&Barva papíru...", u8"Změní barvu papíru v návrhu."},
        {Preview, u8"Ná&hled", u8"Zobrazí sestavu vyplněnou daty.", "preview"},
        {RequeryAndPreview, u8"Náh&led s novými daty", u8"Načte data znovu a zobrazí náhled."},
        {Print, "&Tisk...", u8"Vytiskne aktivní sestavu.", "print", "Ctrl+P"},
        {ExportPdf, "E&xport do PDF...", u8"Uloží vyplněnou sestavu do souboru PDF.", "pdf"},
        {SendMail, "Od&eslat...", u8"Připojí uloženou sestavu k e-mailu."},
        {ReportProperties, "&Vlastnosti...", u8"Zobrazí název, autora a historii sestavy."},
        {History, "H&istorie sestav...", u8"Vypíše změny sestav za zvolené období.", "", "Ctrl+F12"},
        {Exit, "&Konec", u8"Ukončí program a nabídne uložení změn."},

        {Undo, u8"Zpět", u8"Vrátí poslední změnu.", "undo", "Ctrl+Z; Alt+Backspace"},
        {Redo, "Znovu", u8"Zopakuje vrácenou změnu.", "redo", "Ctrl+Y"},
        {Cut, "Vyj&mout", u8"Přesune vybrané objekty do schránky.", "cut", "Ctrl+X; Shift+Del"},
        {Copy, u8"&Kopírovat", u8"Zkopíruje vybrané objekty do schránky.", "copy", "Ctrl+C; Ctrl+Ins"},
        {Paste, u8"V&ložit", u8"Vloží obsah schránky.", "paste", "Ctrl+V; Shift+Ins"},
        {PasteLink, u8"Vložit &propojení", u8"Vloží odkaz na dokument jiného programu."},
        {Delete, "&Smazat", u8"Smaže vybrané objekty.", "delete", "Del"},
        {SelectAll, u8"Vybrat &vše", u8"Vybere všechny objekty sestavy.", "", "Ctrl+A"},
        {Find, "Vy&hledat...", u8"Najde použití pole, proměnné nebo vzorce.", "find", "Ctrl+F"},
        {Settings, u8"&Nastavení...", u8"Změní mřížku, výchozí písmo a databázi."},
        {Cancel, u8"Zrušit", u8"Zruší rozpracovanou akci.", "", "Esc"},

        {SelectTool, u8"&Výběr", u8"Vybírá, přesouvá a zvětšuje objekty.", "select", "S"},
        {InsertField, u8"&Databázové pole", u8"Vloží pole databáze, proměnnou nebo vzorec.", "insert-field"},
        {InsertSummary, u8"&Součtové pole", u8"Vloží součet, počet, minimum nebo maximum.", "insert-sum"},
        {InsertText, u8"&Textové pole", u8"Vloží text.", "insert-text"},
        {FrameTool, u8"&Rámeček", u8"Tažením myši nakreslí rámeček.", "insert-frame"},
        {LineTool, u8"Čár&a", u8"Tažením myši nakreslí čáru.", "insert-line"},
        {InsertPicture, u8"&Obrázek", u8"Vloží obrázek ze souboru.", "insert-picture"},
        {InsertLogo, "&Logo firmy", u8"Vloží logo firmy.", "insert-logo"},
        {InsertStamp, u8"Ra&zítko", u8"Vloží razítko firmy.", "insert-stamp"},
        {InsertChart, "&Graf", u8"Vloží graf.", "insert-chart"},
        {InsertBarcode, u8"Čárový &kód", u8"Vloží čárový kód.", "insert-barcode"},
        {InsertQrCode, u8"&QR kód", u8"Vloží QR kód.", "insert-qr-code"},
        {InsertComponent, "Ko&mponenta", u8"Vloží obsah jiné sestavy.", "insert-component"},
        {InsertOleObject, u8"Vložit o&bjekt...", u8"Vloží dokument jiného programu."},
        {SectionProperties, "S&ekce", u8"Zobrazí seznam sekcí a jejich vlastnosti.", "sections"},
        {InsertSection, u8"Vložit sek&ci", u8"Vloží za vybranou sekci další stejného druhu."},
        {InsertGroup, u8"Vložit sk&upinu...", u8"Seskupí záznamy podle pole."},

        {Properties, "&Vlastnosti...", u8"Změní vlastnosti vybraných objektů.", "properties",
         "Alt+Return; Alt+Enter"},
        {OpenComponent, u8"&Otevřít", u8"Otevře sestavu vybrané komponenty."},
        {BringToFront, u8"Přenést do&předu", u8"Přenese objekt před všechny ostatní.", "bring-to-front",
         "Ctrl+Num++"},
        {SendToBack, u8"Přenést do&zadu", u8"Přenese objekt za všechny ostatní.", "send-to-back",
         "Ctrl+Num+-"},
        {BringForward, u8"Přenést &blíž", u8"Přenese objekt o jednu úroveň dopředu.", "", "Num++"},
        {SendBackward, u8"Přenést &dál", u8"Přenese objekt o jednu úroveň dozadu.", "", "Num+-"},
        {AlignLeft, "Zarovnat v&levo", u8"Zarovná levé okraje podle naposledy vybraného objektu.",
         "align-left", "Ctrl+Left"},
        {AlignRight, "Zarovnat v&pravo", u8"Zarovná pravé okraje podle naposledy vybraného objektu.",
         "align-right", "Ctrl+Right"},
        {AlignTop, "Zarovnat &nahoru", u8"Zarovná horní okraje podle naposledy vybraného objektu.",
         "align-top", "Ctrl+Up"},
        {AlignBottom, u8"Zarovnat &dolů", u8"Zarovná dolní okraje podle naposledy vybraného objektu.",
         "align-bottom", "Ctrl+Down"},
        {AlignWidth, u8"Zarovnat šíř&ku", u8"Dá objektům šířku naposledy vybraného.", "same-width"},
        {AlignHeight, u8"Zarovnat &výšku", u8"Dá objektům výšku naposledy vybraného.", "same-height"},
        {AlignSize, "Zarovnat v&elikost", u8"Dá objektům velikost naposledy vybraného.", "same-size"},
        {NaturalSize, "S&rovnat proporce", u8"Vrátí objektům jejich přirozené proporce."},
        {FitSizeToText, u8"Vzí&t velikost textu", u8"Přizpůsobí velikost objektů jejich textu."},
        {FitHeightToText, u8"Vzít výšk&u textu", u8"Přizpůsobí výšku objektů jejich textu."},
        {Stack, u8"Při&lepit pod sebe", u8"Seřadí vybrané texty těsně pod sebe."},
        {SwapHorizontally, u8"Prohodit &horizontálně", u8"Prohodí dva texty vedle sebe.", "", "Ctrl+Num+*"},
        {SwapVertically, u8"Prohodit vert&ikálně", u8"Prohodí dva texty pod sebou.", "", "Ctrl+Num+/"},
        {DeleteSection, "&Smazat sekci", u8"Smaže vybranou sekci i s jejími objekty."},
        {MergeSections, u8"Spojit s &další", u8"Spojí vybranou sekci s následující."},
        {EditGrouping, u8"&Změnit seskupení...", u8"Změní pole, podle kterého se seskupuje."},
        {DeleteGroup, "S&mazat skupinu", u8"Smaže hlavičky a patičky vybrané skupiny."},

        {Bold, u8"&Tučné", u8"Zapne nebo vypne tučné písmo.", "bold", "Ctrl+B"},
        {Italic, u8"&Kurzíva", u8"Zapne nebo vypne kurzívu.", "italic", "Ctrl+I"},
        {Underline, u8"&Podtržené", u8"Zapne nebo vypne podtržení.", "underline", "Ctrl+U"},
        {TextLeft, "Text v&levo", u8"Zarovná text k levému okraji objektu.", "text-left", "Ctrl+L"},
        {TextCenter, u8"Text na &střed", u8"Zarovná text na střed objektu.", "text-center"},
        {TextRight, "Text vp&ravo", u8"Zarovná text k pravému okraji objektu.", "text-right", "Ctrl+R"},
        {FocusFontName, u8"Písmo", u8"Změní písmo vybraných textů.", "", "Ctrl+Shift+F"},
        {FocusFontSize, u8"Velikost písma", u8"Změní velikost písma vybraných textů.", "", "Ctrl+Shift+P"},

        {ToggleRulers, u8"&Pravítka", u8"Zobrazí nebo skryje pravítka.", "rulers", "P"},
        {ToggleGrid, u8"&Mřížka", u8"Zapne nebo vypne mřížku a přichytávání k ní.", "grid", "M"},
        {ToggleContent, "&Obsah objektu", u8"Zobrazí obrázky a grafy, nebo jen jejich místo."},
        {ZoomIn, u8"&Zvětšit", u8"Zvětší měřítko zobrazení.", "zoom-in"},
        {ZoomOut, u8"Zm&enšit", u8"Zmenší měřítko zobrazení.", "zoom-out"},

        {Split, u8"&Rozdělit", u8"Rozdělí okno na čtyři části, nebo je opět spojí."},
        {NextPane, u8"&Další část", u8"Přejde do další části okna.", "", "F6"},
        {PreviousPane, u8"&Předchozí část", u8"Přejde do předchozí části okna.", "", "Shift+F6"},
        {Cascade, "Na &sebe", u8"Uspořádá okna přes sebe."},
        {Tile, "&Vedle sebe", u8"Uspořádá okna vedle sebe."},
        {About, "&O aplikaci...", u8"Zobrazí verzi programu."},
    };
    for (int index = 0; index < std::ssize(kZoomSteps); ++index)
        table.push_back(
            {GetZoomCommand(index), FormatText("%d%%", kZoomSteps[index]), u8"Změní měřítko zobrazení."});
    return table;
}

} // namespace kavina
