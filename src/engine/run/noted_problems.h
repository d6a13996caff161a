#pragma once

#include "kavina/cstring.h"
#include "kavina/error.h"
#include "objects/run_problem.h"

#include <vector>

/// The problems of the run in progress, as the document notes them, and the rule by which they fail a run
/// that nobody watches. A problem itself is `objects/run_problem.h`.
namespace kavina {

class CRpDoc;

/// A run that nobody watches: a host's export or print, whose output is sent on without being looked at.
/// What a watched run shows in its place (the unknown-item marker, a blank, a zero) makes such a run fail,
/// so that nothing wrong is reported as done.
///
/// Whatever finds such a fault notes it with `NoteRunProblem`, or keeps it where `ListRunProblems` looks
/// (the unknown names of the layout, the formulas that did not compile); the run and the templates call
/// `FailUnwatchedRun` before and after they make their output.
bool IsUnwatchedRun(const CRpDoc& document);

/// Notes a problem of the run in progress, once, whoever watches: a run that nobody watches fails by it, a
/// preview tells it. It is forgotten when the next run starts.
void NoteRunProblem(CRpDoc& document, const CsRunProblem& problem);

/// Every problem that would make the output wrong: those of the layout, then those of the run.
std::vector<CsRunProblem> ListRunProblems(CRpDoc& document);

/// A run that nobody watches and that has problems. Its message names them all.
class CsRunFailure : public CsException {
public:
    explicit CsRunFailure(std::vector<CsRunProblem> problems);

    const std::vector<CsRunProblem>& GetProblems() const { return m_problems; }

private:
    std::vector<CsRunProblem> m_problems;
};

/// Throws CsRunFailure when the run is one that nobody watches and has problems.
void FailUnwatchedRun(CRpDoc& document);

} // namespace kavina
