#pragma once

#include "kavina/error.h"

/// What the stored forms of report objects share.

namespace kavina {

class CArchive;
class IObjectDocument;

/// A layout whose parts are well-formed but make no sense together.
class CsMalformedLayout : public CsException {
public:
    using CsException::CsException;
};

/// Writes `newest`, or reads the record's version and refuses one outside `oldest` to `newest`.
int ExchangeVersion(CArchive& archive, int newest, int oldest = 0);

/// The document given to `UseForObjects`; the archive fails without one.
IObjectDocument& DocumentOf(const CArchive& archive);

/// Files name an item by its key. An index outside the items throws.
const CString& GetItemKey(const IObjectDocument& document, int item);
/// An empty key gives item 0.
int FindItemByKey(IObjectDocument& document, const CString& key);

} // namespace kavina
