#include "Platform.Guard.h"
#include "Platform.Guard.Files.h"

namespace platform {
namespace {

class TakenFileHold : public FileHold {
public:
    TakenFileHold(const QString& Path, int Descriptor) : FFile(Path)
    {
        FFile.open(Descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    }
    QIODevice& device() override { return FFile; }
    QString path() const override { return FFile.fileName(); }

private:
    NamedFile FFile;
};

}  // namespace

std::unique_ptr<FileHold> DescriptorFileHold(const QString& Path, int Descriptor)
{
    return std::make_unique<TakenFileHold>(Path, Descriptor);
}

PathHold::PathHold(PathHold&& Other) noexcept : FHandles(std::move(Other.FHandles))
{
    Other.FHandles.clear();
}

PathHold& PathHold::operator=(PathHold&& Other) noexcept
{
    if (this != &Other) {
        Release();
        FHandles = std::move(Other.FHandles);
        Other.FHandles.clear();
    }
    return *this;
}

PathHold::~PathHold()
{
    Release();
}

void PathHold::Keep(std::intptr_t Handle)
{
    FHandles.push_back(Handle);
}

}  // namespace platform
