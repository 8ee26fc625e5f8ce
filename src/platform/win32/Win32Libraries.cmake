# What every build of the Win32 calls in this folder needs: their system libraries, and the
# oldest Windows they target (7), with the lean Windows headers that leave Winsock 1 out.
set(INSTALADOR_WIN32_LIBRARIES ws2_32 mswsock iphlpapi ole32 uuid shell32 shlwapi gdi32 advapi32)
set(INSTALADOR_WIN32_DEFINITIONS WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 UNICODE _UNICODE)
