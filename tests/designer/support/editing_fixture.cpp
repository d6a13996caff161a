#include "designer/support/editing_fixture.h"

#include "designer/commands/view_commands.h"
#include "engine/files/layout_xml_form.h"
#include "engine/model/layout_properties.h"
#include "engine/model/undo.h"
#include "objects/items/item.h"
#include "objects/layout_xml.h"

namespace kavina::test {

EditingTest::EditingTest() : commands(MakeViewCommands(view)) {
    CoSekce& header = builder.AddSection(enSectionKind::ReportHeader, 300);
    builder.AddText(header, {100, -50, 400, -100}, "A");
    builder.AddText(header, {600, -125, 800, -200}, "B");
    builder.AddText(header, {1000, -25, 1400, -75}, "C");
    builder.AddField(builder.AddSection(enSectionKind::Item, 100), {100, 0, 500, -50}, "Polozka.Nazev");
    builder.AddSection(enSectionKind::ReportFooter, 200);
    view.Geometry().SetClientSize({1200, 800});
    StartHistory();
}

std::vector<enSectionKind> EditingTest::SectionKinds() {
    std::vector<enSectionKind> kinds;
    for (const auto& section : document.Layout().Sections())
        kinds.push_back(section->GetKind());
    return kinds;
}

CoText& EditingTest::Text(const CString& source) {
    for (CoText* text : document.Layout().GetObjects<CoText>()) {
        const auto* field = dynamic_cast<const CoField*>(text);
        if ((field ? field->GetBoundItem()->key : text->TextSettings().source) == source)
            return *text;
    }
    throw std::runtime_error("No text " + source.ToUtf8());
}

void EditingTest::Select(std::initializer_list<CString> sources) {
    view.Select(nullptr);
    for (const CString& source : sources)
        view.Select(&Text(source), true);
}

void EditingTest::StartHistory() {
    // As painting does.
    for (CoText* text : document.Layout().GetObjects<CoText>())
        text->ApplyPendingFits();
    document.History().Clear();
    document.SaveUndo({});
    document.SetModifiedFlag(false);
}

std::string EditingTest::Xml() {
    const CsScopedValue counter(document.Properties().selIDCounter, 0);
    CsRPdocXML xml;
    xml.SetDocument(&document);
    EXPECT_TRUE(xml.LoadXml(""));
    StoreLayoutXml(document, xml);
    return xml.GetFileBytes();
}

void EditingTest::Run(DesignerCommand command) {
    ASSERT_TRUE(State(command).enabled) << "Command " << static_cast<int>(command);
    commands.ExecuteCommand(command);
}

void EditingTest::ExpectStep(const CString& label, const std::function<void()>& edit) {
    SCOPED_TRACE(label.ToUtf8());
    StartHistory();
    const std::string before = Xml();
    edit();
    const std::string after = Xml();
    EXPECT_NE(after, before);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(State(DesignerCommand::Undo).caption, u8"Zpět " + label);

    Run(DesignerCommand::Undo);
    EXPECT_EQ(Xml(), before);
    EXPECT_FALSE(State(DesignerCommand::Undo).enabled);
    Run(DesignerCommand::Redo);
    EXPECT_EQ(Xml(), after);
}

void EditingTest::ExpectStep(const CString& label, DesignerCommand command) {
    ExpectStep(label, [&] { Run(command); });
}

void EditingTest::ExpectNoStep(const std::function<void()>& edit) {
    StartHistory();
    const std::string before = Xml();
    edit();
    EXPECT_EQ(Xml(), before);
    EXPECT_FALSE(State(DesignerCommand::Undo).enabled);
    EXPECT_FALSE(document.IsModified());
}

void EditingTest::Press(CPoint point, Qt::KeyboardModifiers keys) {
    m_mouse = view.GetGeometry().LayoutToClient(point);
    view.GetTool().OnLButtonDown({m_mouse, keys});
}

void EditingTest::MoveTo(CPoint point, Qt::KeyboardModifiers keys) {
    m_mouse = view.GetGeometry().LayoutToClient(point);
    view.GetTool().OnMouseMove({m_mouse, keys});
}

void EditingTest::Release(Qt::KeyboardModifiers keys) {
    view.GetTool().OnLButtonUp({m_mouse, keys});
}

void EditingTest::Click(CPoint point, Qt::KeyboardModifiers keys) {
    Press(point, keys);
    Release(keys);
}

void EditingTest::Drag(CPoint from, CPoint to, Qt::KeyboardModifiers keys) {
    Press(from, keys);
    MoveTo(CRect(from, to).CenterPoint(), keys);
    MoveTo(to, keys);
    Release(keys);
}

} // namespace kavina::test
