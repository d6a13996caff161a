#pragma once

#include "widgets/commands/command.h"

namespace kavina {

class CoObj;
class CRpView;
struct CPoint;

/// Every command that acts on a view or its document, with its enabled and checked state. The view must
/// outlive the result. One that edits or saves first ends a drag.
CsCommandMap MakeViewCommands(CRpView& view);

/// What a context menu at this client point is for, which it also selects; null for no menu.
CoObj* SelectContextTarget(CRpView& view, CPoint client);

} // namespace kavina
