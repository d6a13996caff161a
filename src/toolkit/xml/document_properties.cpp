/*
 * Gives access to a document's settings, by dedicated methods and by property name. Named access
 * goes through `GetProperty` and `SetProperty`, which look in two tables of member pointers and
 * then handle the two selection properties themselves. Values travel as `COleVariant`, and
 * `Checked` turns a failed conversion into an error that names the property. Selection prefixes
 * are kept as one declaration string, which is parsed as a test before it replaces the old one.
 */
#include "kavina/variant.h"
#include "toolkit/text/text.h"
#include "toolkit/xml/document.h"
#include "toolkit/xml/dom/parser.h"

namespace kavina::CsXml {

namespace {

using Op = enOperation;
using Settings = DocumentSettings;

constexpr const char* kSelectionNamespaces = "SelectionNamespaces";
constexpr const char* kSelectionLanguage = "SelectionLanguage";

template <typename Value>
struct Property {
    std::string_view name;
    // Points to a member of the settings, not to one object, so a single constant table serves all
    // documents.
    Value Settings::*field;
};

// A further flag or limit needs only a row in the matching table; reading and writing by name then
// both work.
constexpr Property<bool> kFlags[] = {{"ProhibitDTD", &Settings::prohibitDtd},
                                     {"ValidateOnParse", &Settings::validateOnParse},
                                     {"ResolveExternals", &Settings::resolveExternals}};
constexpr Property<int> kLimits[] = {{"MaxElementDepth", &Settings::maxElementDepth},
                                     {"MaxXMLSize", &Settings::maxKibibytes}};

// The name must match exactly, letter case included. Null means that this table has no such row,
// which lets the callers try the next one. The value type has to be written out in the call, since
// it cannot be deduced from a plain array passed as a span.
template <typename Value>
Value* FindField(Settings& settings, std::span<const Property<Value>> table, const CString& name) {
    const auto row = std::ranges::find(table, name.View(), &Property<Value>::name);
    return row != table.end() ? &(settings.*row->field) : nullptr;
}

// The reference is writable even for a const document, because the settings belong to the shared
// `DomDocument`. This is why `SetProperty` can take its document as const.
Settings& SettingsOf(const CsXmlDocument& document, Op operation = Op::DocumentProperty) {
    return DomOf(&document, operation).Document()->settings;
}

template <typename Value>
Value Checked(std::optional<Value> value, Op operation, const CString& name) {
    if (!value)
        Fail(operation, u8"Neplatná hodnota vlastnosti '" + name + "'.");
    return std::move(*value);
}

// Being `[[noreturn]]`, it can stand as the last statement of `GetProperty` without a return value
// after it.
[[noreturn]] void RefuseName(Op operation, const CString& name) {
    Fail(operation, u8"Neznámá vlastnost '" + name + "'.");
}

COleVariant GetProperty(const CsXmlDocument& document, const CString& name) {
    Settings& settings = SettingsOf(document, Op::GetProperty);
    if (const bool* flag = FindField<bool>(settings, kFlags, name))
        return *flag;
    if (const int* limit = FindField<int>(settings, kLimits, name))
        return *limit;
    if (name == kSelectionNamespaces)
        return settings.selectionNamespaces;
    if (name == kSelectionLanguage)
        return "XPath";
    RefuseName(Op::GetProperty, name);
}

void SetSelectionPrefixes(Settings& settings, const CString& declarations, Op operation) {
    // Parsed only to see whether it is well formed; the result is dropped. As this comes before
    // the assignment, a bad string leaves the previous prefixes in force.
    Checked(ParsePseudoAttributes(declarations), operation, kSelectionNamespaces);
    settings.selectionNamespaces = declarations;
}

void SetProperty(const CsXmlDocument& document, const CString& name, const COleVariant& value) {
    Settings& settings = SettingsOf(document, Op::SetProperty);
    // The conversion is checked before the assignment, so a refused value leaves the field as it
    // was. "SelectionLanguage" stores nothing: "XPath" is accepted without effect and other values
    // fail.
    if (bool* flag = FindField<bool>(settings, kFlags, name))
        *flag = Checked(value.ToBool(), Op::SetProperty, name);
    else if (int* limit = FindField<int>(settings, kLimits, name))
        *limit = Checked(value.ToLong(), Op::SetProperty, name);
    else if (name == kSelectionNamespaces)
        SetSelectionPrefixes(settings, Checked(value.ToText(), Op::SetProperty, name), Op::SetProperty);
    else if (name != kSelectionLanguage)
        RefuseName(Op::SetProperty, name);
    else if (value.GetText() != "XPath")
        Fail(Op::SetProperty, u8"Jediným jazykem výběru je XPath.");
}

} // namespace

bool CsXmlDocument::GetValidateOnParse() const {
    return SettingsOf(*this).validateOnParse;
}

void CsXmlDocument::SetValidateOnParse(bool validate) {
    SettingsOf(*this).validateOnParse = validate;
}

bool CsXmlDocument::GetPreserveWhiteSpace() const {
    return SettingsOf(*this).preserveWhiteSpace;
}

void CsXmlDocument::SetPreserveWhiteSpace(bool preserve) {
    SettingsOf(*this).preserveWhiteSpace = preserve;
}

bool CsXmlDocument::GetAsync() const {
    return SettingsOf(*this).async;
}

void CsXmlDocument::SetAsync(bool async) {
    SettingsOf(*this).async = async;
}

bool CsXmlDocument::GetResolveExternals() const {
    return SettingsOf(*this).resolveExternals;
}

void CsXmlDocument::SetResolveExternals(bool resolve) {
    SettingsOf(*this).resolveExternals = resolve;
}

int CsXmlDocument::GetReadyState() const {
    Dom(Op::DocumentProperty);
    return kReadyStateCompleted;
}

bool CsXmlDocument::GetPropertyBool(const CString& name) const {
    // A comparison, not a conversion: a value that does not equal true reads as false, where the
    // two getters below fail if they cannot convert. An unknown name fails in all three.
    return GetProperty(*this, name) == COleVariant(true);
}

int CsXmlDocument::GetPropertyLong(const CString& name) const {
    return Checked(GetProperty(*this, name).ToLong(), Op::GetProperty, name);
}

CString CsXmlDocument::GetPropertyString(const CString& name) const {
    return Checked(GetProperty(*this, name).ToText(), Op::GetProperty, name);
}

void CsXmlDocument::SetPropertyBool(const CString& name, bool value) {
    SetProperty(*this, name, value);
}

void CsXmlDocument::SetPropertyLong(const CString& name, int value) {
    SetProperty(*this, name, value);
}

void CsXmlDocument::SetPropertyString(const CString& name, const CString& value) {
    SetProperty(*this, name, value);
}

void CsXmlDocument::AddSelectionNamespace(const CString& prefix, const CString& uri) {
    if (prefix.IsEmpty())
        throw CsXmlException(Op::AddSelectionNamespace);
    Settings& settings = SettingsOf(*this, Op::AddSelectionNamespace);
    // The new prefix is appended to the existing string and the whole is tested again. With
    // `xmlns:a='urn:a'` stored, adding b and urn:b gives `xmlns:a='urn:a' xmlns:b='urn:b'`.
    SetSelectionPrefixes(settings,
                         settings.selectionNamespaces.Trimmed() + " xmlns:" + prefix + "='" + uri + '\'',
                         Op::AddSelectionNamespace);
}

void CsXmlDocument::SetSelectionNamespaces(const CString& declarations) {
    // Each piece between white space has to begin with "xmlns:" in any letter case, so `foo='x'`
    // throws before anything is stored. Setting the "SelectionNamespaces" property does not pass
    // through this test, only through the parse.
    for (const CString& part : CsText::Split(declarations, "\a\b\t\n\v\f\r "))
        if (!part.IsEmpty() && !part.Lower().StartsWith("xmlns:"))
            throw CsXmlException(Op::SetSelectionNamespaces);
    SetSelectionPrefixes(SettingsOf(*this, Op::SetSelectionNamespaces), declarations,
                         Op::SetSelectionNamespaces);
}

} // namespace kavina::CsXml
