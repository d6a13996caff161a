// A text from the data or the clipboard, which may be markup, HTML or RTF: scanned, read as styled
// paragraphs, made plain, and converted to HTML and RTF and back, where it must come back the same.

#include "objects/text/markup.h"

#include "objects/text/markup_html.h"
#include "objects/text/markup_scanner.h"
#include "objects/text/rtf.h"
#include "objects/text/styled_text.h"
#include "toolkit/text/text.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kavina;
    const CString text(std::string(reinterpret_cast<const char*>(data), size));

    // The tokens are the whole text, in order.
    std::string joined;
    CsMarkupScanner scanner(text.View());
    while (const std::optional<CsMarkupToken> token = scanner.Next()) {
        if (token->position != std::ssize(joined) || token->source.empty())
            std::abort();
        joined += token->source;
        if (token->kind == CsMarkupToken::Kind::Tag) {
            (void)ParseHtmlTag(token->source);
            (void)MarkupFontSize(token->source);
        }
    }
    if (joined != text.View())
        std::abort();

    (void)ReadStyledText(text.View());
    (void)ComputeNextPageFormat(text.View());
    (void)MarkupToPlainText(text);
    (void)SimplifyMarkup(text);
    (void)MarkupToEditableText(text);
    (void)CsText::HtmlToText(text, true);
    (void)MarkupToHtml(text);
    (void)CsHtmlToRtf(1.5).Convert(text);

    // Reading foreign RTF may lose what markup cannot say, but once read, markup keeps to what RTF can say.
    const CString markup = RtfToMarkup(MarkupToRtf(RtfToMarkup(text)));
    if (RtfToMarkup(MarkupToRtf(markup)) != "<FS20>" + markup)
        std::abort();
    return 0;
}
