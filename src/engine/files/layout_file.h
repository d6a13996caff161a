#pragma once

#include "kavina/cstring.h"

/// The containers of a layout: an XML file, a compound file with the streams "Contents" and the summary, or
/// a bare archive. Everything here throws; `open_document.h` and `save_document.h` talk to the user.

namespace kavina {

class CRpDoc;
class CsRPdocXML;
class CSummInfo;

/// Only a lower-case ending counts.
bool IsXmlLayoutPath(const CString& path);

/// Into a document whose contents were deleted.
void ReadLayoutFile(CRpDoc& document, const CString& path);

CSummInfo ReadLayoutSummary(const CString& path);

/// The bytes of a file.
std::string MakeCompoundLayoutFile(CRpDoc& document);
std::string MakeXmlLayoutFile(CRpDoc& document, CsRPdocXML& xml);

/// Locks a designer's file, and finds out whether the document may be saved to it.
void ClaimLayoutFile(CRpDoc& document);

/// Whether a designer's document other than this one is editing the file.
bool IsClaimedByAnother(const CRpDoc& document, const CString& path);

} // namespace kavina
