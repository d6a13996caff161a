#include "kavina/main_window.h"
#include "preview/preview_prompts.h"

namespace kavina {

void RpUseWindowPrompts() {
    static CsPreviewPrompts prompts;
    SetPrompts(&prompts);
}

} // namespace kavina
