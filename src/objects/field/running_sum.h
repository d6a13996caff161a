#pragma once

#include "kavina/variant.h"

#include <vector>

namespace kavina {

class ClSum;
class CoField;

/// `SumTyp`. The numbers are stored in layouts.
enum class enSumType {
    Count = 0,
    DistinctCount = 1, ///< Counts the changes of value, so the records must be ordered by it.
    Minimum = 2,
    Maximum = 3,
    Sum = 4,
    Direct = 5, ///< No summary: the value of the current record.
};

/// The running aggregate of one summary field of the layout. The field makes it and shares it with its
/// printed copies; it is in the document's list for as long as that field lives.
class CiSum {
public:
    CiSum(CoField& field, ClSum& list, int id);
    ~CiSum() { Retire(); }
    CiSum(const CiSum&) = delete;
    CiSum& operator=(const CiSum&) = delete;

    /// The layout's field. Every sum in a list has one.
    CoField& GetField() const { return *m_field; }
    bool BelongsTo(const CoField& field) const { return m_field == &field; }
    /// Leaves the list and forgets the field. Copies that still hold the sum can go on reading it.
    void Retire();

    /// Takes in the value of one record. Null and empty values are skipped. A sum goes on in the widest
    /// type that it has met, and as a real when that overflows. Texts compare byte by byte, and only
    /// until a number or a date turns up.
    void Accumulate(enSumType type, const COleVariant& value);

    const int aggregateId; ///< Of the formula's aggregate that this sum serves, else 0.

    COleVariant running;      ///< The aggregate; empty until a record counts.
    COleVariant sincePrinted; ///< The same since the page could last end: what the next one takes over.
    COleVariant lastValue;    ///< Of the previous record, for the distinct count.
    COleVariant beforeRecord; ///< `running` without the current record.
    COleVariant ofRecord;     ///< The aggregate of the current record alone.

private:
    friend class ClSum;

    CoField* m_field;
    ClSum* m_list;
};

/// The running sums of a document. They enter and leave it by themselves, and it may go before them.
class ClSum {
public:
    ClSum() = default;
    ~ClSum() { DeleteAll(); }
    ClSum(const ClSum&) = delete;
    ClSum& operator=(const ClSum&) = delete;

    int GetCount() const { return static_cast<int>(m_sums.size()); }
    auto begin() const { return m_sums.begin(); }
    auto end() const { return m_sums.end(); }

    /// For the start of a run: forgets every value of the run before.
    void ResetAll();
    /// Empties the list; the fields no longer take part in a run.
    void DeleteAll();

private:
    friend class CiSum;

    std::vector<CiSum*> m_sums;
};

} // namespace kavina
