#pragma once

#include "kavina/cstring.h"

#include <vector>

namespace kavina {

/// The attributes of an ODBC connection string: "Key=value;Key={value; with }} braces}". Keys are compared
/// without case, and a later attribute replaces an earlier one.
class CsConnectionString {
public:
    /// A text without "=" is the name of a data source.
    void Append(const CString& text);
    void SetIfMissing(const CString& key, const CString& value);

    /// Adds the other string's passwords, unless this one has any.
    void BorrowPasswords(const CsConnectionString& other);
    std::vector<CString> GetPasswords() const;

    CString ToText() const;
    CString ToTextWithoutPasswords() const;

    /// The attribute that gives a password, quoted so that the value cannot add another.
    static CString PasswordClause(const CString& password);

private:
    struct Attribute {
        CString key;
        CString value; ///< Without its braces.
        bool braced = false;

        bool IsSecret() const;
        CString ToText() const;
    };

    CString Join(bool withPasswords) const;

    std::vector<Attribute> m_attributes;
};

} // namespace kavina
