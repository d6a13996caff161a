/*
 * Holds the process's one window pointer, null until set; setting hands back the previous one.
 */
#include "kavina/main_window.h"

#include <utility>

namespace kavina {
namespace {

IMainWindow* g_mainWindow = nullptr;

} // namespace

IMainWindow* GetMainWindow() {
    return g_mainWindow;
}

IMainWindow* SetMainWindow(IMainWindow* window) {
    return std::exchange(g_mainWindow, window);
}

} // namespace kavina
