/*
 * A list of items, addressed by index, stands in for the document. Formulas are resolved in two
 * steps: GetPromIndex turns a name into an index, and GetPromValue reads the value there or
 * evaluates the formula behind it, which may come back here for its own references.
 */
#include "formula/support/fake_context.h"

#include "formula/compiler.h"

#include <gtest/gtest.h>

namespace kavina::test {

void FakeContext::SetValue(const CString& key, COleVariant value) {
    const auto item = std::ranges::find(m_items, key, &Item::key);
    if (item == m_items.end())
        m_items.push_back({key, std::move(value)});
    else
        item->value = std::move(value);
}

CiVzorec& FakeContext::AddFormula(const CString& name, const CString& text) {
    CiVzorec& formula = formulas.Add(std::make_unique<CiVzorec>(name, text));
    EXPECT_TRUE(CompileFormula(formula)) << text.Left(200);
    // The item must be listed before Bind looks up names, or a formula that refers to itself would
    // not find its key.
    m_items.push_back({'@' + name, {}, &formula});
    formula.Bind(*this);
    return formula;
}

void FakeContext::AddAlias(const CString& name, const CString& key) {
    m_aliases[name] = key;
}

void FakeContext::RemoveItem(const CString& key) {
    std::erase_if(m_items, [&](const Item& item) { return item.key == key; });
}

COleVariant FakeContext::Evaluate(const CString& expression) {
    CiVzorec formula("", expression + ";");
    EXPECT_TRUE(CompileFormula(formula)) << expression.Left(200);
    return formula.Evaluate(*this, nullptr);
}

int FakeContext::GetPromIndex(const CString& name) {
    ++lookUps;
    const auto item =
        std::ranges::find(m_items, m_aliases.contains(name) ? m_aliases[name] : name, &Item::key);
    // Index 0 means not found. It is also the index of the marker item, so reading it gives the
    // marker's text.
    return item == m_items.end() ? 0 : static_cast<int>(item - m_items.begin());
}

const CString* FakeContext::FindPromKey(int index) const {
    return index > 0 && index < std::ssize(m_items) ? &m_items[index].key : nullptr;
}

const CiVzorec* FakeContext::FindPromFormula(int index) const {
    return FindPromKey(index) ? m_items[index].formula : nullptr;
}

// Counts nested reads too, since a formula reads its items through here.
COleVariant FakeContext::GetPromValue(int index, IAggregateSource* aggregates) {
    ++reads;
    const Item& item = m_items.at(index);
    return item.formula ? item.formula->Evaluate(*this, aggregates) : item.value;
}

} // namespace kavina::test
