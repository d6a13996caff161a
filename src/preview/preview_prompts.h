#pragma once

#include "widgets/window_prompts.h"

namespace kavina {

/// The window prompts with the dialogs of printing and exporting.
class CsPreviewPrompts : public CsWindowPrompts {};

} // namespace kavina
