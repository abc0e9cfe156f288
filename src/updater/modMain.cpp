#include "modMain.h"

#include "modFunkce.h"

#include "platform/core/applog.h"

#include <QApplication>
#include <QThread>
#include <algorithm>

namespace modMain {

void AppendToUpdateLog(const QString &text) { platform::appendUpdateLog(modFunkce::gLogFolder, text); }

void SoundBeep(int frequency, int durationMs)
{
    Q_UNUSED(frequency);
    QApplication::beep();
    if (durationMs > 0)
        QThread::msleep(ulong(std::min(durationMs, 2000)));
}

} // namespace modMain
