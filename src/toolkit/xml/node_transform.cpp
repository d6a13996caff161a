/*
 * Runs an XSLT stylesheet over a node and delivers the result as text, as the new content of a
 * document or as a file. The three public methods each build a temporary Transformation and call
 * Run, which copies the source, compiles the stylesheet, applies it and serialises the result to
 * bytes. Library errors collect in the Transformation and surface as exceptions through Require.
 */
#include "platform/system/file_writer.h"
#include "toolkit/xml/dom/parser.h"
#include "toolkit/xml/dom/serializer.h"
#include "toolkit/xml/dom/sources.h"

#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

namespace kavina::CsXml {

namespace {

using Stylesheet = std::unique_ptr<xsltStylesheet, CsFreeWith<xsltFreeStylesheet>>;
using Permissions = std::unique_ptr<xsltSecurityPrefs, CsFreeWith<xsltFreeSecurityPrefs>>;

enum class Encoding { OfStylesheet, Utf8 };

/// One run of a stylesheet. libxslt changes the documents it is given, so it gets copies.
class Transformation {
public:
    // Members are initialised in declaration order: m_files takes the lock, then the handler in
    // force is saved, and only then does this body install its own. Saving it before the lock
    // could capture the handler of another thread's run.
    explicit Transformation(enOperation operation) : m_operation(operation) {
        xsltSetGenericErrorFunc(&m_messages, LibraryMessages::OnText);
    }
    // This body runs before the members are destroyed, so the old handler is back while m_files
    // still holds the lock.
    ~Transformation() { xsltSetGenericErrorFunc(m_outerContext, m_outerHandler); }
    Transformation(const Transformation&) = delete;
    Transformation& operator=(const Transformation&) = delete;

    std::string Run(const CsXmlNode& source, const NodePtr& stylesheet, Encoding encoding) {
        const OwnedDoc input = CopyAsDocument(DomOf(&source, m_operation).Node(), m_operation);
        const Stylesheet style = Compile(DomOf(stylesheet.get(), m_operation).Node());
        if (encoding == Encoding::Utf8) {
            // The stylesheet owns this string and frees it with xmlFree, so the replacement comes
            // from xmlStrdup.
            xmlFree(style->encoding);
            style->encoding = xmlStrdup(XmlChars("UTF-8"));
        }
        const OwnedDoc result = Apply(style.get(), input.get());

        xmlChar* bytes = nullptr;
        int length = 0;
        const CsScopeExit release([&] { xmlFree(bytes); });
        Require(xsltSaveResultToString(&bytes, &length, result.get(), style.get()) == 0);
        return bytes ? std::string(reinterpret_cast<const char*>(bytes), length) : std::string();
    }

private:
    void Require(bool succeeded) const {
        // A file failure is reported first, and even when the library call itself succeeded.
        if (!m_files.GetFailure().IsEmpty())
            Fail(m_operation, m_files.GetFailure());
        if (!succeeded)
            Fail(m_operation, m_messages.Error().Describe());
    }

    Stylesheet Compile(xmlNode* node) const {
        OwnedDoc doc = CopyAsDocument(node, m_operation);
        Stylesheet style(xsltParseStylesheetDoc(doc.get()));
        // Once compiled, the stylesheet owns the document, and keeping it in doc as well would
        // free it twice. After a failure doc remains the owner.
        if (style)
            std::ignore = doc.release();
        Require(style && style->errors == 0);
        return style;
    }

    OwnedDoc Apply(xsltStylesheet* style, xmlDoc* input) const {
        const Permissions permissions(xsltNewSecurityPrefs());
        for (const xsltSecurityOption action : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                                XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
            xsltSetSecurityPrefs(permissions.get(), action, xsltSecurityForbid);
        // Declared after permissions, so the context is freed before the preferences it points to.
        const std::unique_ptr<xsltTransformContext, CsFreeWith<xsltFreeTransformContext>> context(
            xsltNewTransformContext(style, input));
        Require(context && permissions && xsltSetCtxtSecurityPrefs(permissions.get(), context.get()) == 0);

        OwnedDoc result(xsltApplyStylesheetUser(style, input, nullptr, nullptr, nullptr, context.get()));
        // A result may exist even when the run failed or an xsl:message stopped it, so the state
        // counts too.
        Require(result && context->state == XSLT_STATE_OK);
        return result;
    }

    enOperation m_operation;
    LibraryMessages m_messages;
    /// Its lock also guards libxslt's error handler, which is one for the whole process.
    ReferencedFiles m_files;
    xmlGenericErrorFunc m_outerHandler = xsltGenericError;
    void* m_outerContext = xsltGenericErrorContext;
};

} // namespace

CString CsXmlNode::TransformNode(const NodePtr& stylesheet) const {
    // Utf8 overrides the stylesheet's output encoding because FromUtf8 reads the bytes.
    return CString::FromUtf8(
        Transformation(enOperation::TransformNode).Run(*this, stylesheet, Encoding::Utf8));
}

void CsXmlNode::TransformNodeToObject(const NodePtr& stylesheet, const NodePtr& output) const {
    constexpr enOperation kOperation = enOperation::TransformNodeToObject;
    const DomNode& target = DomOf(output.get(), kOperation);
    if (target.Node()->type != XML_DOCUMENT_NODE)
        Fail(kOperation, u8"Výsledek transformace lze uložit jen do dokumentu.");
    // The Transformation is gone at the end of this statement, so its lock is released before
    // LoadInto parses the result.
    const std::string result = Transformation(kOperation).Run(*this, stylesheet, Encoding::OfStylesheet);
    if (!LoadInto(*target.Document(), result))
        Fail(kOperation, target.Document()->parseError.Describe());
}

void CsXmlNode::TransformNodeToFile(const NodePtr& stylesheet, const CString& path) const {
    constexpr enOperation kOperation = enOperation::TransformNodeToFile;
    try {
        // Run finishes before WriteWholeFile is entered, so a failed transformation does not touch
        // the file.
        WriteWholeFile(path, Transformation(kOperation).Run(*this, stylesheet, Encoding::OfStylesheet));
    } catch (const CsFileException& error) {
        Fail(kOperation, error.GetErrorMessage());
    }
}

} // namespace kavina::CsXml
