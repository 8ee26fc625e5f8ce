#pragma once
// The component system on the calling thread, for the length of one shell call. Threads of
// the task pool come without it; a thread that already has it (in whatever model) keeps it.
// Included by the Win32 sources only.

#include <objbase.h>

namespace platform::win32 {

class ComApartment {
public:
    ComApartment()
        : FResult(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))
    {
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment()
    {
        // S_FALSE counts too: every successful call is paired with one CoUninitialize.
        if (SUCCEEDED(FResult))
            ::CoUninitialize();
    }

    // False only when COM could not be started at all; a thread already in the
    // multithreaded model (RPC_E_CHANGED_MODE) can still use the shell's objects.
    bool usable() const { return SUCCEEDED(FResult) || FResult == RPC_E_CHANGED_MODE; }

private:
    HRESULT FResult;
};

// An interface pointer released when it goes out of scope.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr()
    {
        if (FPointer)
            FPointer->Release();
    }
    T* operator->() const { return FPointer; }
    T* get() const { return FPointer; }
    explicit operator bool() const { return FPointer != nullptr; }
    // For the creating call's out parameter.
    void** out()
    {
        if (FPointer) {
            FPointer->Release();
            FPointer = nullptr;
        }
        return reinterpret_cast<void**>(&FPointer);
    }

private:
    T* FPointer = nullptr;
};

}  // namespace platform::win32
