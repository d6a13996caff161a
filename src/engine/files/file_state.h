#pragma once

#include "platform/storage/compound_file.h"
#include "platform/system/file.h"

#include <memory>
#include <optional>

namespace kavina {

struct CsTextTemplate;
struct CsWordTemplate;

/// What a host's run takes a file for. It goes by the extension, whatever its case.
enum class ReportFileKind { Layout, TextTemplate, HtmlTemplate, OpenDocumentTemplate, PrintBackup };

/// The file that a document came from.
struct CsFileState {
    /// The file really read, which may be the user's copy, or last written. Empty while there is none.
    CString layoutPath;
    ReportFileKind kind = ReportFileKind::Layout;
    /// The last new or open succeeded.
    bool opened = false;

    /// A read-only layout in the folder "Tisk": it came with the host, and is saved as a user's copy.
    bool supplied = false;
    /// The user's copy in the edit folder, whatever its mode: the preview calls it the user's edit.
    bool userCopy = false;
    /// Unwritable, locked by another designer, or opened for a host's run.
    bool readOnly = false;
    /// Open and locked while a designer edits it.
    std::optional<CsFile> lock;

    /// What a compound file holds besides the layout and its summary. A save writes it back.
    CsStorage storage;

    /// What was read of a template, by its kind; see `engine/templates/`.
    std::shared_ptr<const CsTextTemplate> textTemplate;
    std::shared_ptr<const CsWordTemplate> wordTemplate;

    /// The groups have just been listed, so the next open takes the same file without asking again.
    bool groupsListed = false;
    /// The user cancelled the update of an outdated copy; every further open fails.
    bool updateCancelled = false;

    /// A name to show in place of the file's, such as the report's.
    CString title;
    /// That one, else the file's name, else "Bez názvu".
    CString GetTitle() const;
};

} // namespace kavina
