#pragma once

#include "formula/compiler.h"
#include "objects/field/field.h"
#include "objects/field/value_list.h"
#include "objects/support/fake_document.h"

#include <gmock/gmock.h>

namespace kavina::test {

/// A document with an item section and named formulas.
class FieldTest : public testing::Test, public FakeDocument {
protected:
    static COleVariant Money(double amount) { return COleCurrency::FromDouble(amount); }

    int AddFormula(const CString& name, const CString& text) {
        CiVzorec& formula = formulas.Add(std::make_unique<CiVzorec>(name, text));
        EXPECT_TRUE(CompileFormula(formula)) << text;
        const int item = items.Add(CiProm::Formula(name, formula));
        formula.Bind(*this);
        return item;
    }

    CoField& AddField(int item, enSumType sum = enSumType::Direct, CoSekce* section = nullptr) {
        auto& field = Add<CoField>(section ? *section : sections.GetHead(), CRect(0, 0, 300, -40));
        field.SetItem(item);
        field.SetSumType(sum);
        field.RebuildAggregateFields();
        return field;
    }

    /// A copy for the current record, as the print run makes it.
    template <typename T>
    std::unique_ptr<T> PrintCopy(const T& object) {
        modes.printLevel = 1;
        auto copy = CloneOf(object);
        copy->SetSection(object.GetSection());
        copy->Evaluate();
        return copy;
    }

    CString Printed(const CoText& object) { return PrintCopy(object)->GetDisplayText(); }

    /// Makes the value that of the current record, and sums the record.
    void NextRecord(int item, const COleVariant& value) {
        items[item].value = value;
        for (CiSum* sum : sums)
            sum->GetField().AccumulateSum();
    }

    FieldTest() { AddSection(enSectionKind::Item, 100); }

    CaVzorec formulas;
};

} // namespace kavina::test
