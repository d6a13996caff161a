#pragma once

#include "kavina/error.h"
#include "toolkit/archive_version.h"

/// What the stored forms of report objects share.

namespace kavina {

class CArchive;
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

} // namespace kavina
