#include "Platform.Guard.h"

namespace platform {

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
