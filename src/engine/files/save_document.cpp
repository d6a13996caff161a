/*
 * Saves a layout and decides where it goes. The commands end in OnSaveDocument, which stamps the
 * summary, has the file built and written, and updates the document only after that succeeded. A
 * supplied layout is first redirected to the user's copy, with Save As as the way out. Closing
 * uses the same routes but reads a refusal differently: the changes are given up and the document
 * may close.
 */
#include "engine/files/save_document.h"

#include "engine/document.h"
#include "engine/document_observer.h"
#include "engine/files/file_errors.h"
#include "engine/files/layout_file.h"
#include "engine/files/user_copy.h"
#include "engine/model/layout.h"
#include "engine/model/undo.h"
#include "engine/summary/summary_info.h"
#include "objects/frame.h"
#include "objects/layout_xml.h"
#include "objects/ole/ole_object.h"
#include "platform/system/file_error.h"
#include "platform/system/file_writer.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/file_operations.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"

namespace kavina {
namespace {

bool Confirm(const CString& question) {
    return GetErrorProcessor()->PromptByText(question, Answer::No, PromptButtons::YesNo) == Answer::Yes;
}

/// The name of an XML file never holds "rkv"; its folder may.
CString GetRealTarget(const CString& path) {
    // Only the file name is changed, and every "rkv" in it: "rkv\rkv1.xml" becomes "rkv\xml1.xml".
    // A result that differs from the path also tells OnSaveDocument to renumber the IDs.
    if (!IsXmlLayoutPath(path))
        return path;
    CString name = GetFileNameOfPath(path, true);
    const CString folder = path.Left(path.GetLength() - name.GetLength());
    name.Replace("rkv", "xml");
    return folder + name;
}

bool SaveLayoutFile(CRpDoc& document, const CString& path, bool renumberIds) {
    CsRPdocXML xml;
    xml.SetRenumberIDs(renumberIds);
    // Names the stage for the error message. It is advanced before each stage begins, so whatever
    // throws is reported under the right heading.
    StringId step = StringId::DocumentNotSaved;
    try {
        if (!IsSaveEnabled(document))
            throw CsException(u8"Šablonu, tiskovou zálohu ani sestavu během tisku nelze uložit.");
        if (IsClaimedByAnother(document, path))
            throw CsFileException(std::errc::permission_denied, path);
        // The stored ends of frames are checked only for the compound form, and before any bytes
        // are made.
        if (!IsXmlLayoutPath(path))
            for (const CoRamec* frame : document.Layout().GetObjects<CoRamec>())
                frame->CheckStoredEnd();
        // The whole file is built in memory first, so an error while serializing occurs before a
        // writer exists for the target.
        const std::string bytes =
            IsXmlLayoutPath(path) ? MakeXmlLayoutFile(document, xml) : MakeCompoundLayoutFile(document);

        step = StringId::TempFileNotSaved;
        CsFileWriter writer(path, {.followLink = true});
        writer.Write(bytes);
        step = StringId::DocumentNotCopied;
        writer.Commit();
    } catch (const std::exception& error) {
        ReportSaveException(LoadResString(step), path, error);
        return false;
    }
    // Separate from the block above because the layout is already committed: a file error here is
    // reported, yet the save still counts as done.
    try {
        xml.WriteDuplicateReport(path);
    } catch (const CsFileException& error) {
        // The layout itself is saved.
        ReportSaveException(LoadResString(StringId::DuplicateReportNotSaved), error.GetPath(), error);
    }
    if (IsXmlLayoutPath(path) && !document.Layout().GetObjects<CoOle>().empty())
        GetErrorProcessor()->MessageByText(u8"Objekty OLE nelze uložit do XML, a proto byly vynechány.");
    return true;
}

bool CanSave(const CRpDoc& document) {
    if (!document.File().readOnly)
        return true;
    GetErrorProcessor()->MessageById(StringId::ReadOnlyCannotSave, MessageIcon::Stop);
    return false;
}

/// Nothing when the user does not want the changes saved.
std::optional<bool> OfferUserCopy(CRpDoc& document) {
    const CString supplied = document.File().layoutPath;
    const CString folder = GetEditFolder(document);
    const CString copy = GetUserCopyPath(document, supplied);
    // Declining is kept apart from a failed save, because callers treat it differently: OnFileSave
    // turns it into false, SaveModified into permission to close.
    if (!Confirm(FormatResMessage(StringId::ConfirmSaveUserCopy, supplied, copy)))
        return std::nullopt;
    const bool mayWrite =
        !FileExists(copy) || Confirm(FormatResMessage(StringId::ConfirmOverwriteInFolder, folder, copy));
    // Created even if overwriting was refused, since Save As then starts in this folder.
    CreateDirectoryTree(folder);
    // A refused overwrite and a failed save both lead on to Save As. The layout still counts as
    // supplied at that point, so the dialog opens in the edit folder.
    return (mayWrite && OnSaveDocument(document, copy)) || OnFileSaveAs(document);
}

} // namespace

// The summary is stamped before saving because it is written into the file, and the old one is put
// back if saving fails.
bool OnSaveDocument(CRpDoc& document, const CString& path) {
    const CString target = GetRealTarget(path);
    const CSummInfo unstamped = document.Summary();
    document.Summary().StampSave();
    if (!SaveLayoutFile(document, target, target != path)) {
        document.Summary() = unstamped;
        return false;
    }
    // The path argument may be a reference to this very member, so it is not read any more from
    // here on.
    document.File().layoutPath = target;
    document.File().supplied = false;
    document.File().userCopy = IsUserCopy(document, target);
    ClaimLayoutFile(document);
    document.SetModifiedFlag(false);
    document.History().MarkSaved();
    document.Notify(&IDocumentObserver::OnFileStateChanged);
    return true;
}

bool IsSaveEnabled(const CRpDoc& document) {
    return document.File().kind == ReportFileKind::Layout && !document.GetModes().InPrintUnits();
}

// The supplied case is tested first, so its read-only file leads to the offer of a copy and not to
// the read-only message. That message guards only writing in place; Save As stays possible.
bool OnFileSave(CRpDoc& document) {
    const CsFileState& file = document.File();
    if (file.supplied)
        return OfferUserCopy(document).value_or(false);
    if (file.layoutPath.IsEmpty())
        return OnFileSaveAs(document);
    return CanSave(document) && OnSaveDocument(document, file.layoutPath);
}

bool OnFileSaveAs(CRpDoc& document) {
    const CsFileState& file = document.File();
    const bool inEditFolder = file.supplied || file.layoutPath.IsEmpty();
    const std::optional<FileChoice> choice = GetPrompts().ChooseFile(
        {.purpose = FileRequest::Purpose::Save,
         .title = u8"Uložit jako",
         .folder = inEditFolder ? GetEditFolder(document) : GetFolderOfPath(file.layoutPath, true),
         .name = file.layoutPath.IsEmpty() ? "Sestava.rkv" : GetFileNameOfPath(file.layoutPath, true),
         .filters = {{"Sestavy KAVINA (*.rkv)", "*.rkv"}, {"Sestavy XML (*.xml)", "*.xml"}}});
    return choice && OnSaveDocument(document, choice->path);
}

// Printing is asked about twice because the notification in between may end it. Only if it still
// runs is closing refused.
bool SaveModified(CRpDoc& document) {
    if (document.GetModes().IsPrinting())
        document.Notify(&IDocumentObserver::OnCloseRequested);
    if (document.GetModes().IsPrinting()) {
        GetErrorProcessor()->MessageById(StringId::CannotCloseWhilePrinting);
        return false;
    }
    if (!document.IsModified())
        return true;
    // No answer in favour of a copy lets the document close with its changes lost, while a copy
    // that was wanted but not saved keeps it open.
    if (document.File().supplied)
        return OfferUserCopy(document).value_or(true);

    const Answer answer = GetErrorProcessor()->PromptByText(
        FormatMessageText(u8"Chcete uložit změny v sestavě %1?", document.File().GetTitle()), Answer::Cancel,
        PromptButtons::YesNoCancel);
    // Yes allows closing only when the save succeeded, so a cancelled file dialog keeps the
    // document open.
    return answer == Answer::No || (answer == Answer::Yes && OnFileSave(document));
}

} // namespace kavina
