/*
 * Stores and reloads the nodes of a compiled formula, as a binary archive and as XML, with one
 * routine per form that serves both directions. Each Serialize exchanges a version, then the base
 * part, then the node's own members, and that order is the archive format. Operands recurse
 * through ExchangeObject or ExchangeSlot, while constants of both forms share ExchangeConstant.
 * Loading fills a node that its default constructor left empty. A composite without one of its
 * operands, or a constant of unknown kind, is refused as damaged.
 */
#include "formula/nodes.h"
#include "platform/storage/archive.h"
#include "platform/values/number_text.h"
#include "platform/values/text_watch.h"
#include "toolkit/archive_version.h"
#include "toolkit/variants.h"
#include "toolkit/xml/base_xml.h"

#include <type_traits>

namespace kavina {
namespace {

/// Version 0 had no aggregates.
constexpr int kFieldVersion = 1;
/// Of a real constant in XML.
constexpr int kRealDecimals = 10;

// The archive holds the enumerator's number, so reordering these would make stored constants read
// back as another type.
enum class ConstantKind { Integer, Real, Text, Null };

ConstantKind KindOf(const COleVariant& value) {
    if (IsVariantInteger(value))
        return ConstantKind::Integer;
    if (IsVariantReal(value))
        return ConstantKind::Real;
    // Whatever is not an integer, a real or a text counts as Null, for which no value is stored.
    return IsVariantText(value) ? ConstantKind::Text : ConstantKind::Null;
}

[[noreturn]] void RefuseDamagedTree() {
    throw CsException(u8"Uložený vzorec je poškozený.");
}

/// Hands the constant, as a variable of its kind's type, to `exchange`. False for an unknown kind.
bool ExchangeConstant(ConstantKind kind, COleVariant& value, auto exchange) {
    // The typed copy is written or overwritten by `exchange` and then put back. On loading, the
    // old value matters chiefly for the type it gives the copy.
    const auto exchangeAs = [&](auto typed) {
        exchange(typed);
        value = std::move(typed);
        return true;
    };
    switch (kind) {
    case ConstantKind::Integer: return exchangeAs(VariantToLong(value));
    case ConstantKind::Real: return exchangeAs(VariantToDouble(value));
    case ConstantKind::Text: return exchangeAs(value.GetText());
    // Nothing follows the kind. The value stays as it was, which is null in a newly made constant.
    case ConstantKind::Null: return true;
    }
    // A kind read from storage can hold a number outside the enumeration, such as 7, and then
    // matches no case.
    return false;
}

// The type of the variable picks the overload, and with it the stored representation. The
// references are not const because loading writes through them.
struct ArchiveExchanger {
    CArchive& archive;
    void operator()(std::int32_t& value) const { archive.ExchangeLong(value); }
    void operator()(double& value) const { archive.ExchangeDouble(value); }
    void operator()(CString& value) const { archive.ExchangeString(value); }
};

} // namespace

// The number of operands is not stored. The default constructor has already sized the vector, for
// example to 2 in CeBinary, and the loop reads exactly that many.
void CeComposite::Serialize(CArchive& archive) {
    ExchangeVersion(archive, 0);
    CeExpr::Serialize(archive);
    for (ExprPtr& operand : m_operands) {
        archive.ExchangeObject(operand);
        // Evaluation and the walks over the tree dereference operands without a check, so a null
        // one must not get past here.
        if (!operand)
            archive.Fail();
    }
}

void CeConst::Serialize(CArchive& archive) {
    ExchangeVersion(archive, 0);
    CeExpr::Serialize(archive);
    // On loading this is only a starting value. The stored kind replaces it, and must come before
    // the constant because it decides what is read next.
    ConstantKind kind = KindOf(m_value);
    archive.ExchangeWord(kind);
    // The watch must exist before the text is read, or a character lost in the conversion would go
    // unnoticed.
    const CsUnkeptTextWatch watch;
    if (!ExchangeConstant(kind, m_value, ArchiveExchanger{archive}))
        archive.Fail();
    if (archive.IsLoading())
        m_unkept = watch.GetFirst().value_or(0);
}

// The aggregate's id and the last item found are not stored in either form; Bind hands out a new
// id after loading.
void CePol::Serialize(CArchive& archive) {
    const int version = ExchangeVersion(archive, kFieldVersion);
    CeExpr::Serialize(archive);
    // In a version 0 archive the aggregate keeps the constructor's `Field`, so the node loads as a
    // plain reference.
    if (version >= kFieldVersion)
        archive.ExchangeWord(m_aggregate);
    archive.ExchangeString(m_name);
}

// There are no members of its own, but the version and base part must still be consumed to leave
// the archive at the next object.
void CeVar::Serialize(CArchive& archive) {
    ExchangeVersion(archive, 0);
    CeExpr::Serialize(archive);
}

void CeCall::Serialize(CArchive& archive) {
    ExchangeVersion(archive, 0);
    CeExpr::Serialize(archive);
    // Unlike the operands of a composite, this argument may be null.
    archive.ExchangeObject(m_firstArgument);
}

// The slots must follow the order of the operands and match their number, since the iterator
// advances once for each slot without a bounds check.
void CeComposite::ExchangeOperands(CsBaseXML& xml, const XmlElement& element,
                                   std::initializer_list<const char*> slots) {
    CeExpr::XmlExchange(xml, element);
    auto operand = m_operands.begin();
    for (const char* slot : slots) {
        ExchangeSlot(xml, element, slot, *operand);
        if (!*operand++)
            RefuseDamagedTree();
    }
}

void CeUnary::XmlExchange(CsBaseXML& xml, const XmlElement& at) {
    ExchangeOperands(xml, xml.OwnElement(at, kElement), {"L"});
}

void CeBinary::XmlExchange(CsBaseXML& xml, const XmlElement& at) {
    ExchangeOperands(xml, xml.OwnElement(at, kElement), {"L", "R"});
}

void CeFce3Params::XmlExchange(CsBaseXML& xml, const XmlElement& at) {
    ExchangeOperands(xml, xml.OwnElement(at, kElement), {"exp1", "exp2", "exp3"});
}

// The slots are operands 0, 1 and 2: the condition, the branch for true and the branch for false,
// as CeIf::Evaluate indexes them.
void CeIf::XmlExchange(CsBaseXML& xml, const XmlElement& at) {
    ExchangeOperands(xml, xml.OwnElement(at, kElement), {"cond", "texpr", "expr"});
}

void CeConst::XmlExchange(CsBaseXML& xml, const XmlElement& at) {
    const XmlElement element = xml.OwnElement(at, kElement);
    CeExpr::XmlExchange(xml, element);
    ConstantKind kind = KindOf(m_value);
    xml.Exchange(element, "T", kind);
    const auto exchange = [&](auto& value) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, double>) {
            // Written with ten decimals, read as any number.
            if (xml.IsStoring()) {
                // The rounded text is a separate variable, so storing leaves the constant in the
                // node at full precision.
                CString text = FixedToText(value, kRealDecimals);
                xml.Exchange(element, "V", text);
                return;
            }
        }
        xml.Exchange(element, "V", value);
    };
    const CsUnkeptTextWatch watch;
    if (!ExchangeConstant(kind, m_value, exchange))
        RefuseDamagedTree();
    if (xml.IsLoading())
        m_unkept = watch.GetFirst().value_or(0);
}

void CePol::XmlExchange(CsBaseXML& xml, const XmlElement& at) {
    const XmlElement element = xml.OwnElement(at, kElement);
    CeExpr::XmlExchange(xml, element);
    xml.Exchange(element, "sum", m_aggregate);
    xml.Exchange(element, "Name", m_name);
}

void CeCall::XmlExchange(CsBaseXML& xml, const XmlElement& at) {
    const XmlElement element = xml.OwnElement(at, kElement);
    CeExpr::XmlExchange(xml, element);
    ExchangeSlot(xml, element, "args", m_firstArgument);
}

} // namespace kavina
