# The application manifest of the Windows program, made from src/app/instalador.manifest.in for
# the Qt the build uses, so that it claims only the Windows versions that Qt runs on:
#   Qt 5.15: Windows 7 SP1, 8, 8.1, 10 and 11; per-monitor DPI awareness (v1), as Qt 5 sets it
#            itself (Windows 7 and 8 take it as system awareness);
#   Qt 6:    Windows 10 (1809) and 11 only; per-monitor awareness v2, what Qt 6 asks for.
# Declaring the awareness here makes it hold from the first window on; Qt then leaves it be.
#
# In a build:   instalador_windows_manifest(<qt major> <version a.b.c> <output file>)
# From a shell: cmake -DQT_MAJOR=5 -DVERSION=0.1.0 -DOUTPUT=out.manifest -P cmake/WindowsManifest.cmake
set(INSTALADOR_MANIFEST_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/../src/app/instalador.manifest.in)

function(instalador_windows_manifest qt_major version output)
  set(os_windows7 "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}")
  set(os_windows8 "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}")
  set(os_windows81 "{1f676c76-80e1-4239-95bb-83d0f6d0da78}")
  set(os_windows10 "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")  # 10 and 11 share it
  if(qt_major EQUAL 5)
    set(names "Windows 7" "Windows 8" "Windows 8.1" "Windows 10 and 11")
    set(ids ${os_windows7} ${os_windows8} ${os_windows81} ${os_windows10})
    set(INSTALADOR_MANIFEST_DPI
      "      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>")
  elseif(qt_major EQUAL 6)
    set(names "Windows 10 and 11")
    set(ids ${os_windows10})
    string(CONCAT INSTALADOR_MANIFEST_DPI
      "      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>\n"
      "      <dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2</dpiAwareness>")
  else()
    message(FATAL_ERROR "instalador_windows_manifest: Qt major version 5 or 6, not '${qt_major}'")
  endif()
  set(lines)
  foreach(name id IN ZIP_LISTS names ids)
    list(APPEND lines "      <!-- ${name} -->" "      <supportedOS Id=\"${id}\"/>")
  endforeach()
  list(JOIN lines "\n" INSTALADOR_MANIFEST_SUPPORTED_OS)
  set(INSTALADOR_MANIFEST_VERSION "${version}.0")
  configure_file(${INSTALADOR_MANIFEST_TEMPLATE} ${output} @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  instalador_windows_manifest("${QT_MAJOR}" "${VERSION}" "${OUTPUT}")
endif()
