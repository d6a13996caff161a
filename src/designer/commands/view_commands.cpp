/*
 * Ties each designer command to an action and to a state that tells whether it is enabled, checked
 * or relabelled. MakeViewCommands passes one CsViewCommands builder through the Add functions, one
 * for each area, and then takes the finished map out of it. Commands registered with Edit end a
 * running drag and ask their state again before acting, while those registered with Look run as
 * they are. Many actions therefore dereference a selection or call a dialog unchecked, relying on
 * the state beside them. SelectContextTarget stands apart and picks the object that a click refers
 * to.
 */
#include "designer/commands/view_commands.h"

#include "designer/commands/arrange_commands.h"
#include "designer/commands/clipboard_commands.h"
#include "designer/commands/command_table.h"
#include "designer/commands/insert_commands.h"
#include "designer/commands/section_commands.h"
#include "designer/commands/text_commands.h"
#include "designer/view.h"
#include "engine/data/data_binding.h"
#include "engine/document.h"
#include "engine/document_data.h"
#include "engine/files/file_state.h"
#include "engine/files/save_document.h"
#include "engine/model/layout.h"
#include "engine/model/undo.h"
#include "objects/component/component.h"
#include "objects/content_switch.h"
#include "objects/ole/ole_object.h"
#include "platform/system/native_path.h"
#include "platform/system/process.h"
#include "resources/strings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace kavina {
namespace {

using Command = DesignerCommand;
using Action = std::function<void(CRpView&)>;
using State = std::function<CommandState(const CRpView&)>;

CommandState Always(const CRpView&) {
    return true;
}

// Collects the commands for one view. The stored functions refer to the view itself and not to
// this builder, so they stay valid after the builder is gone, but the map must not be used once
// the view is destroyed.
class CsViewCommands {
public:
    explicit CsViewCommands(CRpView& view) : m_view(view) {}

    /// Leaves a drag alone.
    void Look(Command command, const Action& action, const State& state = Always) {
        // The view is captured through m_view as a reference to the view, while action and state
        // are copied into the map.
        m_map.On(
            command, [&view = m_view, action] { action(view); },
            [&view = m_view, state] { return state(view); });
    }

    /// Ending the drag may take away the selection that the command was enabled for.
    void Edit(Command command, const Action& action, const State& state = Always) {
        // Holds its own copies of action and state, because it runs long after this call has
        // returned.
        const auto run = [action, state](CRpView& view) {
            view.EndDrag();
            if (state(view).enabled)
                action(view);
        };
        // The state is registered unwrapped, so merely asking whether the command is enabled does
        // not end a drag.
        Look(command, run, state);
    }

    // Moves the map out, so it belongs at the end, after the last registration.
    CsCommandMap Take() { return std::move(m_map); }

private:
    CRpView& m_view;
    CsCommandMap m_map;
};

/// `With(AlignObjects, Alignment::Left)` is an action.
template <typename Function, typename Argument>
auto With(Function function, Argument argument) {
    // Function and argument are captured by value. The `auto&` parameter accepts a const view as
    // well as a mutable one, so the same helper builds actions and states, as with InsertObject
    // and CanInsertObject.
    return [=](auto& view) { return function(view, argument); };
}

template <typename Dialog>
State Has(Dialog CsDesignerDialogs::*dialog) {
    // Looks the dialog up each time it is asked, so one installed after the commands were made
    // still enables its command.
    return [dialog](const CRpView& view) { return static_cast<bool>(view.GetContext().dialogs.*dialog); };
}

bool IsSelecting(const CRpView& view) {
    return view.GetContext().tool == ToolKind::Select;
}

bool HasObjects(const CRpView& view) {
    return view.Selected().HasObjects();
}

// Registered without a state, so its commands stay enabled and choosing one brings up this
// message.
void RefuseEmbedding(CRpView&) {
    throw CsException(
        u8"Vkládání a propojování dokumentů jiných programů není na tomto systému k dispozici.");
}

void SendMail(CRpView& view) {
    CRpDoc& document = view.GetDocument();
    // The mail attaches the file on disk, so a modified or never saved layout is saved first. If
    // that save does not succeed, nothing is sent.
    if ((document.IsModified() || document.File().layoutPath.IsEmpty()) && !OnFileSave(document))
        return;
    // The path is made absolute so that it does not depend on the working directory of the program
    // that receives it.
    if (!StartDetached({"xdg-email", "--attach", absolute(RequireNativePath(document.File().layoutPath))}))
        throw CsException(u8"Nepodařilo se spustit poštovní program.");
}

void AddFileCommands(CsViewCommands& commands) {
    const State canSave = [](const CRpView& view) { return IsSaveEnabled(view.GetDocument()); };
    commands.Edit(
        Command::Save, [](CRpView& view) { OnFileSave(view.GetDocument()); }, canSave);
    commands.Edit(
        Command::SaveAs, [](CRpView& view) { OnFileSaveAs(view.GetDocument()); }, canSave);
    commands.Edit(Command::SendMail, SendMail, canSave);
    // Needs a saved layout path as well as data that can be written. The data context is built
    // anew for the check and for the writing, so both see the current document.
    commands.Edit(
        Command::SaveSqlDefinition,
        [](CRpView& view) {
            view.GetDocument().Data().WriteSqlDefinitionXml(MakeDataContext(view.GetDocument()));
        },
        [](const CRpView& view) {
            const CRpDoc& document = view.GetDocument();
            return !document.File().layoutPath.IsEmpty() &&
                   document.Data().CanWriteSqlDefinitionXml(MakeDataContext(document));
        });
    // The page, colour and summary dialogs are called without a test of their own; Has keeps these
    // commands disabled while the dialog is missing.
    commands.Edit(Command::PageSetup, EditPageSetup, Has(&CsDesignerDialogs::editPageSetup));
    commands.Edit(Command::PaperColor, ChoosePaperColor, Has(&CsDesignerDialogs::choosePaperColor));
    commands.Edit(
        Command::ReportProperties, [](CRpView& view) { view.GetContext().dialogs.editSummary(view); },
        Has(&CsDesignerDialogs::editSummary));
}

void CopyToClipboard(CRpView& view) {
    // The clipboard takes ownership of the mime data, hence the release().
    QGuiApplication::clipboard()->setMimeData(CopySelection(view).release());
}

void CutToClipboard(CRpView& view) {
    // Copying has to come first, while the selection still exists.
    CopyToClipboard(view);
    DeleteSelection(view);
}

void EditSettings(CRpView& view) {
    view.GetContext().dialogs.editSettings(view);
    // The dialog's outcome is not looked at, so the view is redrawn after a cancel as well.
    view.InvalidateAll();
}

void AddEditCommands(CsViewCommands& commands) {
    // The third value carries the text of the step to be undone, so the label follows the history.
    // The second is left empty, as there is nothing to check.
    commands.Edit(Command::Undo, &CRpView::Undo, [](const CRpView& view) {
        const COXUndo& history = view.GetDocument().History();
        return CommandState(history.CanUndo(), {}, history.GetUndoText());
    });
    commands.Edit(Command::Redo, &CRpView::Redo, [](const CRpView& view) {
        const COXUndo& history = view.GetDocument().History();
        return CommandState(history.CanRedo(), {}, history.GetRedoText());
    });
    commands.Edit(Command::Cut, CutToClipboard, HasObjects);
    commands.Edit(Command::Copy, CopyToClipboard, HasObjects);
    commands.Edit(Command::Delete, DeleteSelection, HasObjects);
    // The clipboard is read afresh in both functions. The action dereferences the mime data, which
    // the state has judged just before through the recheck in Edit.
    commands.Edit(
        Command::Paste, [](CRpView& view) { Paste(view, *QGuiApplication::clipboard()->mimeData()); },
        [](const CRpView& view) { return CanPaste(view, QGuiApplication::clipboard()->mimeData()); });
    commands.Edit(Command::PasteLink, RefuseEmbedding);
    // Enabled as soon as one section holds an object; sections alone are not enough.
    commands.Edit(Command::SelectAll, SelectAll, [](const CRpView& view) {
        return std::ranges::any_of(view.GetDocument().Layout().Sections(),
                                   [](const auto& section) { return !section->GetObjects().IsEmpty(); });
    });
    commands.Edit(
        Command::Find, [](CRpView& view) { view.GetContext().dialogs.find(view); },
        Has(&CsDesignerDialogs::find));
    commands.Edit(Command::Settings, EditSettings, Has(&CsDesignerDialogs::editSettings));
}

void AddInsertCommands(CsViewCommands& commands) {
    const auto choose = [](CRpView& view, ToolKind tool) { view.GetContext().tool = tool; };
    for (const auto& [command, tool] : {std::pair{Command::SelectTool, ToolKind::Select},
                                        {Command::FrameTool, ToolKind::Frame},
                                        {Command::LineTool, ToolKind::Line}}) {
        // `tool = tool` copies the value into the state, since the list that the loop runs over is
        // gone when the state is asked. The check mark shows which tool is active.
        commands.Edit(command, With(choose, tool), [tool = tool](const CRpView& view) {
            return CommandState(true, view.GetContext().tool == tool);
        });
    }
    // Registered with Look on purpose: Edit would end the drag before CancelDrag could cancel it.
    commands.Look(Command::Cancel, [](CRpView& view) {
        view.CancelDrag();
        view.GetContext().tool = ToolKind::Select;
    });

    constexpr std::pair<Command, NewObject> kObjects[] = {
        {Command::InsertField, NewObject::Field},   {Command::InsertSummary, NewObject::Summary},
        {Command::InsertText, NewObject::Text},     {Command::InsertBarcode, NewObject::Barcode},
        {Command::InsertQrCode, NewObject::QrCode}, {Command::InsertPicture, NewObject::Picture},
        {Command::InsertChart, NewObject::Chart},   {Command::InsertComponent, NewObject::Component},
        {Command::InsertStamp, NewObject::Stamp},   {Command::InsertLogo, NewObject::Logo},
    };
    // Check and action are bound to the same kind, so a row in the table is all that a further
    // object needs here.
    for (const auto& [command, kind] : kObjects)
        commands.Edit(command, With(InsertObject, kind), With(CanInsertObject, kind));
    commands.Edit(Command::InsertOleObject, RefuseEmbedding);
}

void EditProperties(CRpView& view) {
    // An embedded object opens itself instead of showing the property sheet. The false marks an
    // object that already exists, where inserting passes true.
    if (auto* embedded = dynamic_cast<CoOle*>(view.Selected().GetPrimary()))
        embedded->OnOpen(view);
    else
        view.EditObjectProperties(false);
}

const CoKomp* GetComponent(const CRpView& view) {
    // Null when the primary object is of another type, and also when there is none, since
    // dynamic_cast passes null through.
    return dynamic_cast<const CoKomp*>(view.Selected().GetPrimary());
}

void OpenComponent(CRpView& view) {
    // Dereferences the component unchecked; the state registered for this command requires one,
    // along with an openLayout handler.
    const std::optional<CString> path = GetComponent(view)->ResolvePath();
    if (!path)
        throw CsException(u8"Sestava komponenty nebyla nalezena.");
    view.GetContext().openLayout(*path);
}

void AddObjectCommands(CsViewCommands& commands) {
    commands.Edit(Command::Properties, EditProperties, [](const CRpView& view) {
        // Any selection will do, but the select tool must be active and the sheet available.
        return !view.Selected().IsEmpty() && IsSelecting(view) && view.GetContext().dialogs.editProperties;
    });
    commands.Edit(Command::OpenComponent, OpenComponent,
                  [](const CRpView& view) { return GetComponent(view) && view.GetContext().openLayout; });

    for (const auto& [command, change] : {std::pair{Command::SendBackward, ZOrder::Backward},
                                          {Command::BringForward, ZOrder::Forward},
                                          {Command::SendToBack, ZOrder::ToBack},
                                          {Command::BringToFront, ZOrder::ToFront}}) {
        // Changing the order is offered for a single object, not for a group of them.
        commands.Edit(command, With(ChangeZOrder, change),
                      [](const CRpView& view) { return view.Selected().GetSingleObject() != nullptr; });
    }
    for (const auto& [command, alignment] : {std::pair{Command::AlignBottom, Alignment::Bottom},
                                             {Command::AlignHeight, Alignment::Height},
                                             {Command::AlignLeft, Alignment::Left},
                                             {Command::AlignRight, Alignment::Right},
                                             {Command::AlignSize, Alignment::Size},
                                             {Command::AlignTop, Alignment::Top},
                                             {Command::AlignWidth, Alignment::Width}}) {
        // Aligning needs at least two selected objects to relate to each other.
        commands.Edit(command, With(AlignObjects, alignment), [](const CRpView& view) {
            return view.Selected().GetCount() >= 2 && IsSelecting(view);
        });
    }

    // `least` is bound through With, so one check serves commands that need one text and those
    // that need two.
    const auto hasTexts = [](const CRpView& view, int least) {
        return view.Selected().CountTexts() >= least && IsSelecting(view);
    };
    // Counts the selection as well as the texts: two texts and a picture make three, so swapping
    // is disabled.
    const State isPairOfTexts = [=](const CRpView& view) {
        return view.Selected().GetCount() == 2 && hasTexts(view, 2);
    };
    commands.Edit(Command::NaturalSize, SetNaturalSizes,
                  [](const CRpView& view) { return HasObjects(view) && IsSelecting(view); });
    // Fitting needs one text in the selection and stacking needs two; other selected objects do
    // not disable them.
    commands.Edit(Command::FitSizeToText, FitSizesToText, With(hasTexts, 1));
    commands.Edit(Command::FitHeightToText, FitHeightsToText, With(hasTexts, 1));
    commands.Edit(Command::Stack, StackTexts, With(hasTexts, 2));
    commands.Edit(Command::SwapHorizontally, With(SwapObjects, Axis::Horizontal), isPairOfTexts);
    commands.Edit(Command::SwapVertically, With(SwapObjects, Axis::Vertical), isPairOfTexts);
}

void AddTextCommands(CsViewCommands& commands) {
    for (const auto& [command, style] : {std::pair{Command::Bold, TextStyle::Bold},
                                         {Command::Italic, TextStyle::Italic},
                                         {Command::Underline, TextStyle::Underline}}) {
        // Enabled with at least one text, and checked when the whole selection has the style,
        // which is also the test that ToggleTextStyle uses to choose between on and off.
        commands.Edit(command, With(ToggleTextStyle, style), [style = style](const CRpView& view) {
            return CommandState(!view.Selected().GetTexts().empty(), HasTextStyle(view.Selected(), style));
        });
    }
    for (const auto& [command, alignment] : {std::pair{Command::TextLeft, TextAlignment::Left},
                                             {Command::TextCenter, TextAlignment::Center},
                                             {Command::TextRight, TextAlignment::Right}}) {
        // Enabled by any selected text, barcodes included, whereas the check mark comes from
        // HasTextAlignment, which leaves barcodes out.
        commands.Edit(command, With(SetTextAlignment, alignment),
                      [alignment = alignment](const CRpView& view) {
                          return CommandState(view.Selected().CountTexts() > 0,
                                              HasTextAlignment(view.Selected(), alignment));
                      });
    }
}

CommandState GetInsertGroupState(const CRpView& view) {
    const CRpDoc& document = view.GetDocument();
    // On a form the command adds a page, so it takes another label and stays enabled. It also
    // needs no group field dialog, which the other branch requires.
    if (document.GetReportKind() == ReportKind::Form)
        return {true, {}, LoadResString(StringId::InsertPage)};
    return CanInsertGroup(document, view.Selected().GetSection()) && view.GetContext().dialogs.editGroupField;
}

void AddSectionCommands(CsViewCommands& commands) {
    // Wraps an action on the selected section. Action and check are copied into the stored
    // functions, so nothing refers back to this local helper. The section is dereferenced without
    // a test because the state has just found one.
    const auto onSection = [&](Command command, auto action, auto isEnabled) {
        commands.Edit(
            command, [=](CRpView& view) { action(view, *view.Selected().GetSection()); },
            [=](const CRpView& view) {
                const CoSekce* section = view.Selected().GetSection();
                return section && isEnabled(view, *section);
            });
    };
    onSection(Command::DeleteSection, DeleteSection, [](const CRpView& view, const CoSekce& section) {
        return CanDeleteSection(view.GetDocument(), section);
    });
    onSection(Command::MergeSections, MergeSectionWithNext, [](const CRpView& view, const CoSekce& section) {
        return CanMergeSectionWithNext(view.GetDocument(), section);
    });
    onSection(Command::DeleteGroup, DeleteGroup,
              [](const CRpView&, const CoSekce& section) { return CanDeleteGroup(section); });
    // Needs a section that carries a group field, and the dialog to edit it with.
    onSection(Command::EditGrouping, EditGrouping, [](const CRpView& view, const CoSekce& section) {
        return section.GetGroupField() && view.GetContext().dialogs.editGroupField;
    });

    // Unlike the commands above, this takes the section from the primary object, so a non-empty
    // selection is enough except in a label report.
    commands.Edit(
        Command::InsertSection,
        [](CRpView& view) { InsertSection(view, *view.Selected().GetPrimary()->GetSection()); },
        [](const CRpView& view) {
            return !view.Selected().IsEmpty() && CanInsertSection(view.GetDocument());
        });
    // The section may be null here, and then the group goes round the items.
    commands.Edit(
        Command::InsertGroup, [](CRpView& view) { InsertGroup(view, view.Selected().GetSection()); },
        GetInsertGroupState);
    commands.Edit(Command::SectionProperties, EditSectionProperties, [](const CRpView& view) {
        return view.GetDocument().GetReportKind() != ReportKind::Labels &&
               view.GetContext().dialogs.editProperties;
    });
}

void SetDesignerZoomStep(CRpView& view, int index) {
    view.Geometry().SetZoomIndex(index);
    view.InvalidateAll();
}

void ToggleRulers(CRpView& view) {
    view.Geometry().SetRulers(!view.GetGeometry().HasRulers());
    view.InvalidateAll();
}

void ToggleContent(CRpView& view) {
    // The flag is global and not kept per view, so the document's other views have to be refreshed
    // too.
    g_bShowObjectContent = !g_bShowObjectContent;
    view.GetDocument().UpdateAllViews();
}

// Everything here uses Look, so zooming or switching the grid does not end a drag.
void AddDisplayCommands(CsViewCommands& commands) {
    commands.Look(Command::ToggleRulers, ToggleRulers,
                  [](const CRpView& view) { return CommandState(true, view.GetGeometry().HasRulers()); });
    commands.Look(
        Command::ToggleGrid, [](CRpView& view) { view.SetGrid(!view.HasGrid()); },
        [](const CRpView& view) { return CommandState(true, view.HasGrid()); });
    commands.Look(Command::ToggleContent, ToggleContent,
                  [](const CRpView&) { return CommandState(true, g_bShowObjectContent); });

    // Moves by whole steps from the current index: 1 goes to the next entry of kZoomSteps and -1
    // to the one before.
    const auto zoomBy = [](CRpView& view, int steps) {
        SetDesignerZoomStep(view, view.GetGeometry().GetZoomIndex() + steps);
    };
    const auto isNotAt = [](const CRpView& view, int percent) {
        return view.GetGeometry().GetZoomPercent() != percent;
    };
    // The first and last entries of kZoomSteps are the limits. Each button is disabled at its own
    // end, which keeps the index from running past the table.
    commands.Look(Command::ZoomIn, With(zoomBy, 1), With(isNotAt, kZoomSteps.back()));
    commands.Look(Command::ZoomOut, With(zoomBy, -1), With(isNotAt, kZoomSteps.front()));
    for (int index = 0; index < std::ssize(kZoomSteps); ++index) {
        // Each step has its own command, checked while its index is the current one. The index is
        // captured by value, as the loop variable does not last.
        commands.Look(GetZoomCommand(index), With(SetDesignerZoomStep, index), [index](const CRpView& view) {
            return CommandState(true, view.GetGeometry().GetZoomIndex() == index);
        });
    }
}

} // namespace

CsCommandMap MakeViewCommands(CRpView& view) {
    // Lives for this call only; what the caller keeps is the map, whose functions still refer to
    // `view`.
    CsViewCommands commands(view);
    AddFileCommands(commands);
    AddEditCommands(commands);
    AddInsertCommands(commands);
    AddObjectCommands(commands);
    AddTextCommands(commands);
    AddSectionCommands(commands);
    AddDisplayCommands(commands);
    return commands.Take();
}

CoObj* SelectContextTarget(CRpView& view, CPoint client) {
    const CsViewGeometry& geometry = view.GetGeometry();
    // Section captions are tried first, then the layout under the point. The ruler area is left
    // out of the second search, so a click there finds a caption or nothing.
    CoObj* target = view.SectionFromCaption(client);
    if (!target && !geometry.IsInRulerArea(client))
        target = view.GetDocument().Layout().ObjectFromPoint(geometry.ClientToLayout(client));
    // A target that is already selected leaves the selection as it is, so a click on one of
    // several selected objects still applies to them together. A miss changes nothing and returns
    // null.
    if (target && !view.Selected().Contains(*target))
        view.Select(target);
    // Asked again after selecting, so that no target is returned while the selection is empty.
    return view.Selected().IsEmpty() ? nullptr : target;
}

} // namespace kavina
