#include "Platform.h"

#include <QCoreApplication>
#include <QMutex>

namespace platform {
namespace {

QMutex gMutex;
std::unique_ptr<Platform> gPlatform;

}  // namespace

Platform& current()
{
    QMutexLocker lock(&gMutex);
    if (!gPlatform) {
        const QStringList args = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList{};
        gPlatform = createDefault(args);
    }
    return *gPlatform;
}

std::unique_ptr<Platform> install(std::unique_ptr<Platform> platform)
{
    QMutexLocker lock(&gMutex);
    std::swap(gPlatform, platform);
    return platform;
}

}  // namespace platform
