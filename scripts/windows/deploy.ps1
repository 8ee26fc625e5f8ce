# Builds the program with one of the Windows presets and lays it out, ready to run, in one folder:
#     scripts\windows\deploy.ps1 [-Target windows-x64-qt6|windows-x86-qt5] [-Config Release|Debug]
#                                [-Destination dist\InstaladorTerminais-<target>]
# windows-x86-qt5: 32-bit, Qt 5.15, Windows 7 SP1 and later (the shop tills);
# windows-x64-qt6: 64-bit, Qt 6, Windows 10 1809 and later.
# Needs Visual Studio 2022 (C++ workload), CMake 3.25 or newer and vcpkg with VCPKG_ROOT set.
# The folder holds instalador.exe, Qt's DLLs with their plugin folders (platforms, styles...)
# and the other libraries' DLLs; docs/WINDOWS-BUILD.md describes it.
param(
    [ValidateSet('windows-x64-qt6', 'windows-x86-qt5')][string]$Target = 'windows-x64-qt6',
    [ValidateSet('Release', 'Debug')][string]$Config = 'Release',
    [string]$Destination = ''
)
$ErrorActionPreference = 'Stop'
$root = Resolve-Path (Join-Path $PSScriptRoot '..\..')
if (-not $env:VCPKG_ROOT) { throw 'VCPKG_ROOT is not set: point it at your vcpkg clone' }
if (-not $Destination) { $Destination = "dist\InstaladorTerminais-$Target" }
$qt = if ($Target -eq 'windows-x86-qt5') { 'Qt5' } else { 'Qt6' }

Push-Location $root
try {
    cmake --preset $Target
    if ($LASTEXITCODE -ne 0) { throw 'configure failed' }
    cmake --build --preset "$Target-$($Config.ToLower())"
    if ($LASTEXITCODE -ne 0) { throw 'build failed' }
    if (Test-Path $Destination) { Remove-Item -Recurse -Force $Destination }
    cmake --install "build/$Target" --config $Config --prefix $Destination
    if ($LASTEXITCODE -ne 0) { throw 'install failed' }
    $d = if ($Config -eq 'Debug') { 'd' } else { '' }
    foreach ($file in 'instalador.exe', "${qt}Core$d.dll", "${qt}Widgets$d.dll", 'libmariadb.dll') {
        if (-not (Test-Path (Join-Path $Destination $file))) { throw "missing from the layout: $file" }
    }
    # windeployqt (Qt 6) puts the platform plugin in platforms\; vcpkg's Qt 5 deployment may
    # put it under plugins\platforms\ (with a qt.conf that says so).
    $platform = "platforms\qwindows$d.dll"
    if (-not ((Test-Path (Join-Path $Destination $platform)) -or (Test-Path (Join-Path $Destination "plugins\$platform")))) {
        throw "missing from the layout: $platform"
    }
    Write-Host "Ready to run: $(Join-Path $Destination 'instalador.exe')"
}
finally {
    Pop-Location
}
