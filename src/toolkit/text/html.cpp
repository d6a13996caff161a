// The functions of CsText for recognising HTML and reading it as text.

#include "toolkit/text/escaping.h"
#include "toolkit/text/text.h"

#include <QRegularExpression>

namespace kavina::CsText {
namespace {

using namespace Qt::StringLiterals;

struct Replacement {
    QRegularExpression pattern;
    QString text;
};

} // namespace

bool ContainsHtml(const CString& text) {
    static const QRegularExpression kTag(
        u"(*ANYCRLF)<(br|basefont|hr|input|source|frame|param|area|meta|!--|col|link|option|base|img|wbr|"
        "!DOCTYPE).*?>|<(a|abbr|acronym|address|applet|article|aside|audio|b|bdi|bdo|big|blockquote|body|"
        "button|canvas|caption|center|cite|code|colgroup|command|datalist|dd|del|details|dfn|dialog|dir|div|"
        "dl|dt|em|embed|fieldset|figcaption|figure|font|footer|form|frameset|head|header|hgroup|h1|h2|h3|h4|"
        "h5|h6|html|i|iframe|ins|kbd|keygen|label|legend|li|map|mark|menu|meter|nav|noframes|noscript|"
        "object|ol|optgroup|output|p|pre|progress|q|rp|rt|ruby|s|samp|script|section|select|small|span|"
        "strike|strong|style|sub|summary|sup|table|tbody|td|textarea|tfoot|th|thead|time|title|tr|track|tt|"
        "u|ul|var|video).*?</\\2>"_s);
    return text.Contains('<') && kTag.match(text.ToQString()).hasMatch();
}

CString HtmlToText(const CString& html, bool unescape) {
    // Unicode properties let a word start with an accented letter.
    const auto step = [](const QString& pattern, const QString& text) {
        return Replacement{QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption), text};
    };
    static const Replacement kSteps[] = {
        step(u"<p><br></p>"_s, u"\r\n"_s),
        step(uR"(</p>(?!<p>)([\s\w&;]+))"_s, u"\r\n\\1"_s),
        step(u"<p>|<br *[/]?>|<div>"_s, u"\r\n"_s),
        step(u"</p>|</div>"_s, {}),
        step(uR"(</?[a-zA-Z =":/;,0-9+%\-#._()&\n@ěščřžýáíéúůňťďĚŠČŘŽÝÁÍÉÚŮŇŤĎ'?!\[\]]+>)"_s, {}),
        step(u"&nbsp;"_s, u" "_s),
    };
    QString text = html.ToQString();
    for (const Replacement& replacement : kSteps)
        text.replace(replacement.pattern, replacement.text);
    const CString plain = CString::FromQString(text);
    return unescape ? XmlUnescape(plain) : plain;
}

} // namespace kavina::CsText
