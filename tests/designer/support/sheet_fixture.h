#pragma once

#include "designer/support/editing_fixture.h"
#include "objects/field/field.h"

namespace kavina::test {

/// The editing fixture with the real property sheets. A driver that leaves its sheet open cancels it.
class SheetTest : public EditingTest {
protected:
    using Driver = Dialogs::Driver;

    SheetTest();

    /// In the report header, with the content that the designer shows.
    template <typename T>
    T& Add() {
        T& object = builder.Add(Section(0), std::make_unique<T>(CRect(100, -100, 300, -300), document));
        object.SetSampleContent();
        return object;
    }
    CoField& Field(const CString& key) { return dynamic_cast<CoField&>(Text(key)); }
    /// In the item section, on the code column Faktura.RelTpFak.
    CoField& AddCodeField();

    /// Whether the sheet of these objects ended with OK.
    bool Edit(std::initializer_list<CoObj*> objects, const Driver& driver);
    /// The same, with a click on OK at the end.
    void Apply(std::initializer_list<CoObj*> objects, const Driver& driver);

    /// The report of invoice 1, saved, opened anew and filled, as `Outline` gives it.
    std::string Print();
};

/// Clicks a button and drives the dialog that it opens.
void Open(QWidget& window, const CString& button, const Dialogs::Driver& driver);
/// The same, with a click on OK at the end, which must close it.
void Confirm(QWidget& window, const CString& button, const Dialogs::Driver& driver);

/// The first of that class on the page in front.
template <typename T>
T& Shown(QWidget& window) {
    for (QWidget* child : window.findChildren<QWidget*>())
        if (auto* wanted = dynamic_cast<T*>(child);
            wanted && child->isVisible() && child->window() == &window)
            return *wanted;
    throw std::runtime_error("No such control is shown.");
}

/// A row of a list, by its text without the spaces at its end, or else a heading of the tree of items.
void Pick(QWidget& window, const CString& text);
/// Leaves the cell's editor open.
void TypeInCell(QWidget& window, int row, int column, const CString& text);
/// "Text|Písmo".
std::string TabsOf(QWidget& sheet);

} // namespace kavina::test
