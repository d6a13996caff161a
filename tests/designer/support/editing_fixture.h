#pragma once

#include "designer/commands/command_table.h"
#include "designer/tools/draw_tool.h"
#include "designer/view.h"
#include "engine/support/document_test.h"
#include "widgets/support/windows.h"

namespace kavina::test {

/// A view without a window, 1200 by 800 pixels at 100 %, on a report of the invoice's items:
///
///     ReportHeader, 300 high:  "A" {100, -50, 400, -100}, "B" {600, -125, 800, -200}, "C" {1000, -25, 1400,
///     -75} Item, 100 high, at -315: Polozka.Nazev {100, 0, 500, -50} ReportFooter, 200 high, at -430
///
/// Objects are looked up anew each time, because an undo replaces them all.
class EditingTest : public WindowTest {
protected:
    EditingTest();

    CoSekce& Section(int index) { return document.Layout().Sections()[index]; }
    std::vector<enSectionKind> SectionKinds();
    /// By its source, or a field by its item's key. Throws when there is none.
    CoText& Text(const CString& source);
    /// The last becomes the primary one.
    void Select(std::initializer_list<CString> sources);
    int CountObjects() { return static_cast<int>(document.Layout().GetObjects().size()); }

    /// Makes the layout as it is now the saved one, with nothing to undo.
    void StartHistory();
    /// The layout as a saved file has it, but for the counter of IDs.
    std::string Xml();

    CommandState State(DesignerCommand command) const { return commands.GetCommandState(command).value(); }
    /// Fails the test when it is disabled.
    void Run(DesignerCommand command);
    /// The edit makes exactly one step of that name, which undo takes back and redo repeats.
    void ExpectStep(const CString& label, const std::function<void()>& edit);
    void ExpectStep(const CString& label, DesignerCommand command);
    /// It leaves the layout, the history and the modified flag alone.
    void ExpectNoStep(const std::function<void()>& edit);

    // The mouse, at points of the layout.
    void Press(CPoint point, Qt::KeyboardModifiers keys = {});
    void MoveTo(CPoint point, Qt::KeyboardModifiers keys = {});
    void Release(Qt::KeyboardModifiers keys = {});
    void Click(CPoint point, Qt::KeyboardModifiers keys = {});
    void Drag(CPoint from, CPoint to, Qt::KeyboardModifiers keys = {});

    ReportRoot root;
    LayoutBuilder builder{root};
    CRpDoc& document = builder.Document();
    CsDesignerContext context;
    CRpView view{document, context};
    CsCommandMap commands;

private:
    CPoint m_mouse;
};

} // namespace kavina::test
