#include "platform/graphics/gui_application.h"

#include "kavina/error.h"

#include <QGuiApplication>

namespace kavina {

void EnsureGuiApplication() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (QCoreApplication::instance())
        throw CsException(u8"Text nelze vykreslit: aplikace byla spuštěna bez podpory grafiky.");

    static char program[] = "kavina-report";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* arguments[] = {program, option, platform, nullptr};
    static int count = 3;
    // Never deleted: at exit, Qt's own statics may be gone before ours.
    new QGuiApplication(count, arguments);
}

} // namespace kavina
