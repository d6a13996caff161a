#pragma once

#include "objects/text/text.h"

#include <QComboBox>

namespace kavina {

/// "Nulovat v sekci": the headers at which the sums of one object may start again.
class CsResetCombo : public QComboBox {
public:
    /// By the section that the object lies in. It is disabled when that leaves no choice.
    void Fill(const CoText& object);
    /// What the object had, unless another entry is chosen.
    CsSumReset GetReset() const;

private:
    std::vector<CsSumReset> m_entries;
    CsSumReset m_original;
};

} // namespace kavina
