# Builds the program with the MSVC preset and lays it out, ready to run, in one folder:
#     scripts\windows\deploy.ps1 [-Config Release|Debug] [-Destination dist\InstaladorTerminais]
# Needs Visual Studio 2022 (C++ workload), CMake 3.25 or newer and vcpkg with VCPKG_ROOT set.
# The folder holds instalador.exe, Qt's DLLs with their plugin folders (platforms, styles...)
# and the other libraries' DLLs; docs/WINDOWS-BUILD.md describes it.
param(
    [ValidateSet('Release', 'Debug')][string]$Config = 'Release',
    [string]$Destination = 'dist\InstaladorTerminais'
)
$ErrorActionPreference = 'Stop'
$root = Resolve-Path (Join-Path $PSScriptRoot '..\..')
if (-not $env:VCPKG_ROOT) { throw 'VCPKG_ROOT is not set: point it at your vcpkg clone' }

Push-Location $root
try {
    cmake --preset windows-msvc
    if ($LASTEXITCODE -ne 0) { throw 'configure failed' }
    cmake --build --preset "windows-msvc-$($Config.ToLower())"
    if ($LASTEXITCODE -ne 0) { throw 'build failed' }
    if (Test-Path $Destination) { Remove-Item -Recurse -Force $Destination }
    cmake --install build/windows-msvc --config $Config --prefix $Destination
    if ($LASTEXITCODE -ne 0) { throw 'install failed' }
    $d = if ($Config -eq 'Debug') { 'd' } else { '' }
    foreach ($file in 'instalador.exe', "Qt6Core$d.dll", "Qt6Widgets$d.dll", 'libmariadb.dll', "platforms\qwindows$d.dll") {
        if (-not (Test-Path (Join-Path $Destination $file))) { throw "missing from the layout: $file" }
    }
    Write-Host "Ready to run: $(Join-Path $Destination 'instalador.exe')"
}
finally {
    Pop-Location
}
