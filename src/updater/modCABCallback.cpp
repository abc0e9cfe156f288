#include "modCABCallback.h"

#include <memory>

namespace modCABCallback {

namespace {
QStringList gFiles;
std::unique_ptr<clsCABFile> gCabinet;
} // namespace

qint64 ExtractCabinet(const QString &cabinetPath, const QString &targetFolder, qint64 limit)
{
    gFiles.clear();
    gCabinet = std::make_unique<clsCABFile>();
    gCabinet->CabName = cabinetPath;
    gCabinet->GetInfo(QString());
    gCabinet->ExpansionLimit = limit;
    gCabinet->Extract(QString(), targetFolder, QString());
    return gCabinet->Expanded;
}

void AddFileInfo(const CabFileInfo &info) { gFiles << info.Path + info.Name; }

const QStringList &CabinetFiles() { return gFiles; }

} // namespace modCABCallback
