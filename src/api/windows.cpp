#include "designer/designer_prompts.h"
#include "kavina/main_window.h"

namespace kavina {

void RpUseWindowPrompts() {
    static CsDesignerPrompts prompts;
    SetPrompts(&prompts);
}

} // namespace kavina
