#include "platform/base/evenements.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace album {

void DoEvents() {
    // Input from the window system (mouse, keys, close requests) is held back by Qt until a
    // later turn of the loop that accepts it; paint, timer and posted events run now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace album
