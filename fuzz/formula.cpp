// A formula as a layout's author types it: compiled, bound to a few items and evaluated in both kinds of
// arithmetic. What compiles is stored in an archive, and what that archive reads must store the same bytes.

#include "formula/compiler.h"
#include "kavina/currency.h"
#include "kavina/euro_dual.h"
#include "kavina/variant.h"
#include "platform/storage/archive.h"
#include "toolkit/error_processor.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace kavina;

/// The items of an invoice's line, with a formula of their own.
class Context final : public IFormulaContext {
public:
    Context() {
        // Its value is built from two other items, so an input that uses @Celkem makes one formula
        // evaluate another. The text is fixed, so failing to compile is a fault of the program,
        // not of the input.
        m_formulas.Add(std::make_unique<CiVzorec>("Celkem", "<:FakturyPol.Kc:> + <:FakturyPol.KcDPH:>;"));
        if (!CompileFormula(m_formulas[0]))
            std::abort();
        m_formulas[0].Bind(*this);
    }

    // Index 0 stands for an unknown name; the empty first key keeps that place free of real items.
    int GetPromIndex(const CString& name) override {
        const auto key = std::ranges::find(kKeys, name);
        return key == std::end(kKeys) ? 0 : static_cast<int>(key - std::begin(kKeys));
    }
    const CString* FindPromKey(int index) const override {
        return index > 0 && index < std::ssize(kKeys) ? &kKeys[index] : nullptr;
    }
    const CiVzorec* FindPromFormula(int index) const override {
        return index == 6 ? &m_formulas[0] : nullptr;
    }
    // The cases follow the order of kKeys, as does the 6 in FindPromFormula; a new key has to be
    // added in all three. Item 6 is computed on each request: 1864 + 223.68 gives 2087.68.
    COleVariant GetPromValue(int index, IAggregateSource* aggregates) override {
        switch (index) {
        case 1: return COleCurrency::FromDouble(1864);
        case 2: return COleCurrency::FromDouble(223.68);
        case 3: return "FV-2025-0142";
        case 4: return COleDateTime(2025, 11, 14);
        case 5: return 3.5;
        case 6: return m_formulas[0].Evaluate(*this, aggregates);
        default: return COleVariant::Null();
        }
    }
    bool UsesDecimalArithmetic() const override { return decimal; }
    bool NormalizesFieldNames() const override { return true; }
    const _tagEURO_DUAL& GetEuroDual() const override { return m_euroDual; }

    bool decimal = false;

private:
    inline static const CString kKeys[] = {"",
                                           "FakturyPol.Kc",
                                           "FakturyPol.KcDPH",
                                           "Faktury.Cislo",
                                           "Faktury.Datum",
                                           "FakturyPol.Mnozstvi",
                                           "@Celkem"};
    CaVzorec m_formulas;
    _tagEURO_DUAL m_euroDual;
};

std::string Store(CaVzorec& formulas, Context& context) {
    CArchive archive = CArchive::ForStoring();
    formulas.Serialize(archive, context);
    return archive.TakeBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseBackgroundErrorProcessor(); // Quiet, as the messages would be many.
    // Built once and kept for all inputs. Only the decimal flag changes, and it is set before each
    // evaluation.
    static Context context;
    CaVzorec formulas;
    CiVzorec& formula = formulas.Add(
        std::make_unique<CiVzorec>("F", CString(std::string(reinterpret_cast<const char*>(data), size))));
    // Most random input ends here; a formula that does not compile is a normal outcome.
    if (!CompileFormula(formula))
        return 0;
    formula.Bind(context);
    // The same bound formula runs both ways. The values are dropped, since only getting through
    // the evaluation matters.
    for (const bool decimal : {false, true}) {
        context.decimal = decimal;
        (void)formula.Evaluate(context, nullptr);
    }

    // Stored after binding and evaluation. The bytes are compared instead of the formulas, so
    // whatever loading loses or alters shows up as long as it is stored again.
    const std::string stored = Store(formulas, context);
    CaVzorec loaded;
    CArchive archive = CArchive::ForLoading(stored);
    loaded.Serialize(archive, context);
    if (loaded.GetSize() != 1 || Store(loaded, context) != stored)
        std::abort();
    return 0;
}
