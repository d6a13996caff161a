#pragma once

#include "kavina/cstring.h"
#include "kavina/error.h"
#include "kavina/prompts.h"
#include "objects/run_problem.h"

#include <functional>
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

/// What stops a run, as data: the problems of a run that nobody watches, or a failure of a kind that
/// `StopsRun`. Nobody has been told; whoever concludes the run tells it with `TellRunFailure`, and its
/// message is what that shows.
class CsRunFailure : public CsException {
public:
    explicit CsRunFailure(std::vector<CsRunProblem> problems);
    explicit CsRunFailure(CsRunProblem problem) : CsRunFailure(std::vector{std::move(problem)}) {}

    const std::vector<CsRunProblem>& GetProblems() const { return m_problems; }

private:
    std::vector<CsRunProblem> m_problems;
};

/// Throws CsRunFailure when the run is one that nobody watches and has problems.
void FailUnwatchedRun(CRpDoc& document);

/// How a step of a run ended: done, or not, and then with what stopped it. An empty failure is a run
/// cancelled, or stopped by what has been told already.
struct [[nodiscard]] CsRunResult {
    bool done = false;
    std::vector<CsRunProblem> failure;

    explicit operator bool() const { return done; }
};

/// Does `work`, and gives what stopped it as problems: those of a CsRunFailure, a failure of the data, or
/// an error that says itself (`stopped`, of a kind that `StopsRun`). CsUserException is a cancellation.
CsRunResult CatchRunFailure(const std::function<void()>& work,
                            RunProblemKind stopped = RunProblemKind::RunStopped);

/// The one way that what stopped a run reaches the user, where the run is concluded: the problems of the
/// output together in one message with `outputIcon`, and each other failure in its own, in the order
/// found. A layout run's problems stop it; a template's are told with the icon of its other messages.
void TellRunFailure(const std::vector<CsRunProblem>& failure, MessageIcon outputIcon = MessageIcon::Stop);

} // namespace kavina
