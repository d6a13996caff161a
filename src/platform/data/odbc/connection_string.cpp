/*
 * Parses ODBC connection strings into a list of attributes, merges them and writes them out again.
 * Append must come before SetIfMissing and BorrowPasswords, which add only what the list lacks at
 * that moment. IsSecret alone decides what counts as a password, for borrowing, listing and
 * leaving out alike.
 */
#include "platform/data/odbc/connection_string.h"

#include <algorithm>

namespace kavina {

namespace {

/// Reads from the opening brace at `position` to past the closing one.
CString TakeBracedValue(const CString& text, int& position) {
    CString value;
    for (++position; position < text.GetLength(); ++position) {
        // A doubled brace stands for one and the value goes on, while a single one ends it with
        // the position already past it: "{a}}b}" gives "a}b". Without a closing brace the value
        // runs to the end of the text.
        if (text[position] == '}' && text[++position] != '}')
            break;
        value += text[position];
    }
    return value;
}

} // namespace

bool CsConnectionString::Attribute::IsSecret() const {
    // "pqopt" holds PostgreSQL's own options, of which a password is one.
    const CString name = (key.EqualsNoCase("pqopt") ? value : key).Lower();
    // Part of the key is enough, so "SSLPassword" is secret too. A "pqopt" that mentions a
    // password is secret as a whole, with its other options.
    return name.Contains("pwd") || name.Contains("password");
}

CString CsConnectionString::Attribute::ToText() const {
    if (!braced)
        return key + '=' + value;
    CString escaped = value;
    escaped.Replace("}", "}}");
    return key + "={" + escaped + '}';
}

void CsConnectionString::Append(const CString& text) {
    for (int position = 0; position < text.GetLength();) {
        // The added ";" gives every search a hit, so the end of the text counts as a separator and
        // no result is -1.
        const auto next = [&](const CString& marks) { return (text + ';').FindOneOf(marks, position); };
        const int keyEnd = next("=;");
        Attribute attribute{text.Mid(position, keyEnd - position).Trimmed()};
        if (text[keyEnd] == '=') {
            position = keyEnd + 1;
            while (text[position] == ' ')
                ++position;
            attribute.braced = text[position] == '{';
            attribute.value =
                attribute.braced ? TakeBracedValue(text, position) : text.Mid(position, next(";") - position);
        } else if (m_attributes.empty() && !attribute.key.IsEmpty()) {
            // A bare word names the data source only while the list is empty. Later ones get an
            // empty key and are skipped.
            attribute = {"DSN", attribute.key};
        } else {
            attribute.key.Clear();
        }
        // The search starts at the value, or past the closing brace of a braced one, so a ";"
        // within braces does not end the attribute.
        position = std::max(next(";"), position) + 1;
        if (attribute.key.IsEmpty())
            continue;
        // The replacement goes to the end of the list, not to the place of the old attribute.
        std::erase_if(m_attributes,
                      [&](const Attribute& other) { return other.key.EqualsNoCase(attribute.key); });
        m_attributes.push_back(std::move(attribute));
    }
}

void CsConnectionString::SetIfMissing(const CString& key, const CString& value) {
    if (std::ranges::none_of(m_attributes,
                             [&](const Attribute& other) { return other.key.EqualsNoCase(key); }))
        m_attributes.push_back({key, value});
}

void CsConnectionString::BorrowPasswords(const CsConnectionString& other) {
    if (std::ranges::none_of(m_attributes, &Attribute::IsSecret))
        std::ranges::copy_if(other.m_attributes, std::back_inserter(m_attributes), &Attribute::IsSecret);
}

std::vector<CString> CsConnectionString::GetPasswords() const {
    std::vector<CString> passwords;
    for (const Attribute& attribute : m_attributes) {
        if (attribute.IsSecret())
            passwords.push_back(attribute.value);
    }
    return passwords;
}

CString CsConnectionString::Join(bool withPasswords) const {
    CString text;
    for (const Attribute& attribute : m_attributes) {
        // The separator depends on the text written so far, so a password left out leaves no stray
        // ";" behind.
        if (withPasswords || !attribute.IsSecret())
            text += (text.IsEmpty() ? "" : ";") + attribute.ToText();
    }
    return text;
}

CString CsConnectionString::ToText() const {
    return Join(true);
}

CString CsConnectionString::ToTextWithoutPasswords() const {
    return Join(false);
}

CString CsConnectionString::PasswordClause(const CString& password) {
    // The leading ";" lets the clause follow other attributes. The password "a;b}c" becomes
    // ";PWD={a;b}}c}", which reads back as one value.
    return ';' + Attribute{"PWD", password, true}.ToText();
}

} // namespace kavina
