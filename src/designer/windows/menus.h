#pragma once

#include "objects/object_menu.h"
#include "widgets/commands/command_router.h"

#include <memory>

class QMenuBar;

/// Which command is where.

namespace kavina {

/// The two that the designer adds entries of its own to.
struct CsDesignerMenus {
    QMenu* view = nullptr;
    QMenu* window = nullptr;
};

CsDesignerMenus FillMenuBar(QMenuBar& bar, CsCommandRouter& router);

std::unique_ptr<QToolBar> MakeStandardBar(CsCommandRouter& router);
std::unique_ptr<QToolBar> MakeInsertBar(CsCommandRouter& router);
std::unique_ptr<QToolBar> MakeArrangeBar(CsCommandRouter& router);

std::vector<MenuItem> ToMenuItems(const CsObjectMenu& menu);

} // namespace kavina
