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

bool IsLocalHostText(const QString& host)
{
    const QString text = host.trimmed();
    return text.isEmpty() || text == QLatin1String(".") || text.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
           || text == QLatin1String("127.0.0.1") || text == QLatin1String("::1");
}

std::unique_ptr<Platform> install(std::unique_ptr<Platform> platform)
{
    QMutexLocker lock(&gMutex);
    std::swap(gPlatform, platform);
    return platform;
}

}  // namespace platform
