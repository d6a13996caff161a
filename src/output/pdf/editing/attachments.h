#pragma once

#include "kavina/pdf_editing.h"
#include "output/pdf/editing/editor.h"

/// The embedded files of an open document, and their icons. Failures throw as in `CsPdfEditor`.
namespace kavina {

CsList<CsPdfAttachment> ListAttachments(CsPdfEditor& document);

/// Found by its key, or else by its name.
std::string ReadAttachment(CsPdfEditor& document, const CsPdfAttachment& attachment);

/// Returns the file specification. The document must have a page.
QpdfHandle EmbedFile(CsPdfEditor& document, const CString& path);

void CopyAttachments(CsPdfEditor& source, CsPdfEditor& target);

void PlaceAnnotation(CsPdfEditor& document, const CsPdfAttachmentAnnot& annotation, const QpdfHandle& file);

/// The fixed icon of an attached invoice.
void PlaceInvoiceIcon(CsPdfEditor& document, const QpdfHandle& file);

} // namespace kavina
