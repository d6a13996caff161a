/*
 * Names the operation of each formula node by a fixed number and tells comparisons apart by range.
 */
#pragma once

namespace kavina {

/// What a node of a formula does. The numbers are stored in layouts.
enum class FormulaOperator {
    Field = 0,
    Constant = 1,
    Variable = 2,
    Call = 3,
    If = 4,
    Add = 5,
    Subtract = 6,
    Multiply = 7,
    Divide = 8,
    Mod = 9,
    Negate = 10,
    Less = 11,
    Greater = 12,
    LessOrEqual = 13,
    GreaterOrEqual = 14,
    Equal = 15,
    NotEqual = 16,
    Not = 17,
    And = 18,
    Or = 19,
    Slovy = 20,
    Koruny = 21,
    Halere = 22,
    Count = 23,
    DistCount = 24,
    Sum = 25,
    Min = 26,
    Max = 27,
    DenVTydnu = 28,
    Day = 29,
    Month = 30,
    Year = 31,
    Ucet = 32,
    Date = 33,
    Mid = 34,
    Find = 35,
    Len = 36,
    ToNumber = 37,
    Round = 38,
    EuroDualCastka = 39,
    EuroDualJeObdobi = 40,
    Abs = 41,
    Replace = 42,
    ToUpper = 43,
    ToLower = 44,
    ZrusDiakritiku = 45,
    Trim = 46,
};

// Works only while the six comparisons stay consecutive: Less is 11 and NotEqual is 16, so Equal
// (15) passes and Not (17) does not.
constexpr bool IsComparison(FormulaOperator op) {
    return op >= FormulaOperator::Less && op <= FormulaOperator::NotEqual;
}

} // namespace kavina
