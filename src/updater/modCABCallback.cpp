#include "modCABCallback.h"

#include <memory>

namespace modCABCallback {

namespace {
QStringList gFiles;
std::unique_ptr<clsCABFile> gCabinet;
} // namespace

void ExtractCabinet(const QString &cabinetPath, const QString &targetFolder)
{
    gFiles.clear();
    gCabinet = std::make_unique<clsCABFile>();
    gCabinet->CabName = cabinetPath;
    gCabinet->GetInfo(QString());
    gCabinet->Extract(QString(), targetFolder, QString());
}

void AddFileInfo(const CabFileInfo &info) { gFiles << info.Path + info.Name; }

const QStringList &CabinetFiles() { return gFiles; }

} // namespace modCABCallback
