/*
 * Reads typed values from XML nodes and writes attributes, leaving out zeros and empty texts. The
 * readers get their text from FindText, which tells a missing value from an empty one, and then
 * convert it. Booleans, rectangles and brushes all go through ReadXmlInt, so they share its range
 * check and its exception. A missing value is read as 0 or empty, which is what makes it possible
 * for the writers to leave those out.
 */
#include "toolkit/xml/attributes.h"

#include "platform/graphics/brush.h"
#include "platform/values/cp1250.h"
#include "platform/values/number_text.h"
#include "platform/values/text_watch.h"

#include <algorithm>
#include <vector>

namespace kavina {

namespace {

using namespace CsXml;

// Accepts "@" and at least one letter, digit or underscore, such as "@Style". A name with a colon
// or a hyphen is not plain and takes the XPath route in FindText.
bool IsPlainAttributePath(const CString& path) {
    const auto isPlain = [](char byte) {
        return cp1250::IsLetter(byte) || cp1250::IsDigit(byte) || byte == '_';
    };
    return path.GetLength() > 1 && path[0] == '@' && std::all_of(path.begin() + 1, path.end(), isPlain);
}

std::optional<CString> FindText(const NodePtr& node, const CString& path) {
    if (!node)
        throw CsXmlException(enOperation::ReadTypedValue, enResult::NoNode, {},
                             u8"Chybí element (" + path + ").");
    // A layout has thousands of these, and none needs XPath.
    if (const auto* element = dynamic_cast<const CsXmlElement*>(node.get());
        element && IsPlainAttributePath(path))
        return element->FindAttribute(path.Mid(1));
    CString text;
    return node->TryGetString(path, text) ? std::optional(std::move(text)) : std::nullopt;
}

[[noreturn]] void RefuseNumber(const CString& path, const CString& text) {
    throw CsXmlException(enOperation::ReadTypedValue, enResult::Failed, {},
                         "Hodnota '" + text + "' (" + path + u8") není platné číslo.");
}

void ReadUnsigned(const NodePtr& node, const CString& path, std::uint32_t& value) {
    int number = 0;
    ReadXmlInt(node, path, number);
    // The detour through int keeps the 32 bits: "4294967295" is read as -1 and turns back into
    // 4294967295 here.
    value = static_cast<std::uint32_t>(number);
}

} // namespace

void SetXmlAttributeInt(const XmlElement& element, const CString& name, int value) {
    if (element && value != 0)
        element->SetAttributeInt(name, value);
}

void SetXmlAttributeString(const XmlElement& element, const CString& name, const CString& value) {
    if (element && !value.IsEmpty())
        element->SetAttribute(name, value);
}

bool ReadXmlInt(const NodePtr& node, const CString& path, int& value) {
    const std::optional<CString> text = FindText(node, path);
    // A missing text counts as the number 0, so the refusal below is reached only with a text
    // present, and reading *text there is valid.
    const std::optional<std::int64_t> number = text ? ParseInt64(*text) : 0;
    if (!number || !(std::in_range<std::int32_t>(*number) || std::in_range<std::uint32_t>(*number)))
        RefuseNumber(path, *text);
    // Reached only after the check, so a refused text leaves the value untouched. The accepted
    // range runs from -2147483648 to 4294967295, and the upper half wraps: 4294967295 gives -1.
    value = static_cast<int>(*number);
    return text.has_value();
}

bool ReadXmlBool(const NodePtr& node, const CString& path, bool& value) {
    int number = 0;
    const bool found = ReadXmlInt(node, path, number);
    value = number != 0;
    return found;
}

bool ReadXmlDouble(const NodePtr& node, const CString& path, double& value) {
    const std::optional<CString> text = FindText(node, path);
    const std::optional<double> number = text ? ParseDouble(*text) : 0.0;
    if (!number)
        RefuseNumber(path, *text);
    value = *number;
    return text.has_value();
}

bool ReadXmlString(const NodePtr& node, const CString& path, CString& value, int maxLength) {
    const CsUnkeptTextWatch watch;
    const std::optional<CString> text = FindText(node, path);
    const CString read = text.value_or(CString());
    // A file may spell its CR out as a character reference, or leave it out.
    std::string lines;
    std::vector<std::size_t> crAdded;
    for (const char byte : read.View()) {
        if (byte == '\n' && (lines.empty() || lines.back() != '\r')) {
            // Taking off the CRs added so far turns the length of the output into the place of
            // this LF in the text as read. For "a\nb\nc" the list becomes 1, 3. It ascends, as the
            // binary search below requires.
            crAdded.push_back(lines.size() - crAdded.size());
            lines += '\r';
        }
        lines += byte;
    }
    value = std::move(lines);
    // What the text lost is placed, as a formula keeps it, where it stands once the CRs are in.
    watch.TellOuter([&](std::size_t position) {
        // A position moves on by the number of CRs added before it. In "a\nb\nc" the "c" at 4 has
        // two before it and ends up at 6.
        return position +
               static_cast<std::size_t>(std::ranges::lower_bound(crAdded, position) - crAdded.begin());
    });
    // The limit counts the added CRs too, and the cut comes after the positions were passed on.
    if (maxLength > 0)
        value = value.Left(maxLength);
    return text.has_value();
}

bool ReadXmlStringWithDefault(const NodePtr& node, const CString& path, CString& value,
                              const CString& defaultValue) {
    // Reading into a local text keeps the default intact even if it is the same object as the
    // value.
    CString text;
    const bool found = ReadXmlString(node, path, text);
    value = found ? text : defaultValue;
    return found;
}

void ReadXmlRect(const NodePtr& node, CRect& rect) {
    if (!node)
        return;
    // Once the node exists, a side without an attribute becomes 0 and does not keep its old value.
    // This matches AddRectElement, which leaves out sides that are 0.
    ReadXmlInt(node, "@l", rect.left);
    ReadXmlInt(node, "@r", rect.right);
    ReadXmlInt(node, "@t", rect.top);
    ReadXmlInt(node, "@b", rect.bottom);
}

void ReadXmlLogBrush(const NodePtr& node, LOGBRUSH& brush) {
    if (!node)
        return;
    ReadUnsigned(node, "@Style", brush.lbStyle);
    ReadUnsigned(node, "@Color", brush.lbColor);
    ReadUnsigned(node, "@Hatch", brush.lbHatch);
}

} // namespace kavina
