#pragma once

#include "kavina/error.h"

namespace kavina {

class ClSekce;
class CRpDoc;
class IRunObserver;

/// Unwinds a run that was cancelled. There is nothing to report.
class CsRunCancelled : public CsUserException {};

/// A run's side of its observer. Both operations may throw CsRunCancelled.
class CsRunProgress {
public:
    CsRunProgress(CRpDoc& document, IRunObserver& observer) : m_document(document), m_observer(observer) {}

    /// Gives the observer its turn.
    void Pump();

    /// Adds an empty page to the store, and offers those that have left memory for it.
    ClSekce& AddPage();

private:
    CRpDoc& m_document;
    IRunObserver& m_observer;
};

} // namespace kavina
