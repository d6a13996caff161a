#pragma once

#include "formula/named_formula.h"
#include "kavina/euro_dual.h"
#include "kavina/variant.h"

#include <deque>

namespace kavina::test {

/// The least that formulas need of a document: values and formulas by key.
/// `text` `count` times over.
inline CString Repeated(const CString& text, int count) {
    CString result;
    for (; count > 0; --count)
        result += text;
    return result;
}

class FakeContext final : public IFormulaContext {
public:
    void SetValue(const CString& key, COleVariant value);
    /// Compiled and bound; its key is "@" and the name.
    CiVzorec& AddFormula(const CString& name, const CString& text);
    /// Makes another name resolve to the item of `key`, as converting a table does.
    void AddAlias(const CString& name, const CString& key);
    /// Moves the indexes of all later items.
    void RemoveItem(const CString& key);

    /// The value of one expression, which must compile.
    COleVariant Evaluate(const CString& expression);

    int GetPromIndex(const CString& name) override;
    const CString* FindPromKey(int index) const override;
    const CiVzorec* FindPromFormula(int index) const override;
    COleVariant GetPromValue(int index, IAggregateSource* aggregates) override;
    bool UsesDecimalArithmetic() const override { return useDecimal; }
    bool NormalizesFieldNames() const override { return true; }
    const _tagEURO_DUAL& GetEuroDual() const override { return euroDual; }

    static constexpr const char* kUnknownValue = "unknown item";

    CaVzorec formulas;
    _tagEURO_DUAL euroDual;
    bool useDecimal = false;
    int lookUps = 0; ///< Calls of GetPromIndex.
    int reads = 0;   ///< Calls of GetPromValue.

private:
    struct Item {
        CString key;
        COleVariant value;
        const CiVzorec* formula = nullptr;
    };

    std::deque<Item> m_items{{"", kUnknownValue}}; ///< The first is the marker.
    std::unordered_map<CString, CString> m_aliases;
};

} // namespace kavina::test
