/*
 * Adds and strips the prefix of `recID`: "Rep12" is stored as "12", while the name of a query
 * passes through unchanged.
 */
#include "engine/model/layout_properties.h"

namespace kavina {
namespace {

constexpr std::string_view kDefinitionPrefix = "Rep";

} // namespace

CString CsLayoutProperties::GetStoredRecID() const {
    return query ? recID : recID.Mid(static_cast<int>(kDefinitionPrefix.size()));
}

void CsLayoutProperties::SetStoredRecID(const CString& stored) {
    recID = query ? stored : CString(kDefinitionPrefix) + stored;
}

} // namespace kavina
