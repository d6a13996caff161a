/*
 * Gives callers one object for messages and questions. Until another is installed, messages go to
 * standard error, a question gets its caller's own `unattended` answer, and no file is chosen.
 */
#include "kavina/prompts.h"

#include <iostream>
#include <utility>

namespace kavina {
namespace {

IPrompts* g_installedPrompts = nullptr;

} // namespace

void IPrompts::ShowMessage(const CString& text, MessageIcon /*icon*/) {
    std::cerr << text << '\n';
}

Answer IPrompts::Ask(const CString& text, PromptButtons /*buttons*/, Answer unattended, MessageIcon icon) {
    ShowMessage(text, icon);
    return unattended;
}

std::optional<FileChoice> IPrompts::ChooseFile(const FileRequest& /*request*/) {
    return std::nullopt;
}

IPrompts& GetPrompts() {
    static IPrompts unattended;
    return g_installedPrompts ? *g_installedPrompts : unattended;
}

IPrompts* SetPrompts(IPrompts* prompts) {
    // Null brings the fallback back; the returned pointer lets a caller restore the former object.
    return std::exchange(g_installedPrompts, prompts);
}

} // namespace kavina
