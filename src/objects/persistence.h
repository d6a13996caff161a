#pragma once

#include "kavina/error.h"
#include "toolkit/archive_version.h"
#include "toolkit/xml/attributes.h"

/// What the stored forms of report objects share.

namespace kavina {

class CArchive;
class CsRPdocXML;
class IObjectDocument;

/// A layout whose parts are well-formed but make no sense together.
class CsMalformedLayout : public CsException {
public:
    using CsException::CsException;
};

/// The document given to `UseForObjects`; the archive fails without one.
IObjectDocument& DocumentOf(const CArchive& archive);

/// Files name an item by its key. An index outside the items throws.
const CString& GetItemKey(const IObjectDocument& document, int item);
/// An empty key gives item 0.
int FindItemByKey(IObjectDocument& document, const CString& key);

/// An item that is `used` only with some settings; in XML it is the attribute "prom". Nobody is asked or told
/// about the name of one that is not used.
void SerializeOptionalItem(CArchive& archive, int& item, bool used);
void ExchangeOptionalItem(CsRPdocXML& xml, const XmlElement& element, int& item, bool used);

/// A stored file name without a folder or a drive. It is looked for among the layouts.
bool IsBareName(const CString& path);
/// The folder "Tisk" of the document's root; empty without a root.
CString GetSuppliedFolder(const IObjectDocument& document);

} // namespace kavina
