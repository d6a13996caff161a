#pragma once

#include "toolkit/xml/element.h"

/// One-way writers and readers of stored values; for both ways at once see `CsBaseXML::Exchange`.
/// A 0 and an empty text are not written, and what is missing reads as 0 or empty.
namespace kavina {

struct CRect;
struct LOGBRUSH;

using XmlElement = CsXml::ElementPtr;

/// A null element takes nothing.
void SetXmlAttributeInt(const XmlElement& element, const CString& name, int value);
void SetXmlAttributeString(const XmlElement& element, const CString& name, const CString& value);

/// `path` is an XPath such as "@Dilu"; an empty one means the node itself. The result tells whether it
/// matched. A null node, or a text that is no number, throws `CsXmlException`. An integer may be written
/// signed or unsigned, and gives its 32 bits.
bool ReadXmlInt(const CsXml::NodePtr& node, const CString& path, int& value);
bool ReadXmlBool(const CsXml::NodePtr& node, const CString& path, bool& value);
bool ReadXmlDouble(const CsXml::NodePtr& node, const CString& path, double& value);
/// Line ends come as CR LF. A `maxLength` above 0 cuts the text.
bool ReadXmlString(const CsXml::NodePtr& node, const CString& path, CString& value, int maxLength = 0);
/// Only a missing text takes the default; an empty one stays empty.
bool ReadXmlStringWithDefault(const CsXml::NodePtr& node, const CString& path, CString& value,
                              const CString& defaultValue);

/// A null node leaves the value as it is.
void ReadXmlRect(const CsXml::NodePtr& node, CRect& rect);
void ReadXmlLogBrush(const CsXml::NodePtr& node, LOGBRUSH& brush);

} // namespace kavina
