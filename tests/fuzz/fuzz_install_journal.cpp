// Any bytes as the list an installation leaves in the program folder: a list that is
// taken names only files directly in the folder and a backup folder below OldVer, and
// written again it reads back the same.
#include "platform/core/installjournal.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace platform::install;

namespace {

bool same(const Change &a, const Change &b) { return a.name == b.name && a.hadOld == b.hadOld && a.oldSha == b.oldSha; }

bool isBare(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    gDurable = false;
    {
        QFile f(journalPath(dir.path()));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            __builtin_trap();
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    Plan plan;
    Phase phase = Phase::Staging;
    if (!readJournal(dir.path(), plan, phase))
        return 0;
    if (!plan.backupFolder.startsWith(QLatin1String("OldVer/")) || !isBare(plan.backupFolder.mid(7)))
        __builtin_trap();
    for (const Change &c : plan.changes)
        if (!isBare(c.name))
            __builtin_trap();
    QString error;
    if (!writeJournal(dir.path(), plan, phase, error))
        __builtin_trap();
    Plan again;
    Phase againPhase = Phase::Staging;
    if (!readJournal(dir.path(), again, againPhase) || againPhase != phase || again.backupFolder != plan.backupFolder ||
        !std::equal(again.changes.begin(), again.changes.end(), plan.changes.begin(), plan.changes.end(), same))
        __builtin_trap();
    return 0;
}
