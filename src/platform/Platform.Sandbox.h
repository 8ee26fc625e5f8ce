#pragma once
// Whether this build's back-end keeps the Windows-only world in a workstation sandbox.

namespace platform {

// True for the posix back-end, whose workstation is a sandbox folder ("--sandbox DIR"); false
// on Windows, where the workstation is the machine itself and no option may name another.
bool hasWorkstationSandbox();

}  // namespace platform
