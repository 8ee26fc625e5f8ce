# Checks which source folders include which (cmake -P, run by the build before the core library):
#   cmake -DSOURCE_DIR=<src> [-DWIDGETS_DIR=<Qt's QtWidgets include folder>] [-DSTAMP=<file>] -P
# A quoted include is looked up by its file name among the folders below; one from a folder
# that the includer may not use fails the build with the file, the header and the rule.
# Headers found in no folder (generated, or the platform's own) are not judged. A folder of the
# rules is core: it also fails on any Qt Widgets header, by its path or (with WIDGETS_DIR) its name.
cmake_minimum_required(VERSION 3.21)

# Each core folder with the folders it may include from (itself always). Lowest first: each one
# uses only folders above it in this list. The views are not listed: they may use all of core.
set(rules
  "types:"
  "platform:types"
  "services/tarefas:types"
  "services/banco:services/tarefas types platform"
  "lib:services/banco types platform"
  "helpers:lib services/banco services/tarefas types platform"
  "services/gerais:helpers lib services/banco services/tarefas types platform"
  "services/descoberta:services/gerais helpers lib services/banco services/tarefas types platform"
  "services/ambiente:services/descoberta services/gerais helpers lib services/banco services/tarefas types platform"
  "app/Desassistido:services/ambiente services/descoberta services/gerais helpers lib services/banco services/tarefas types platform")

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR is not a folder: '${SOURCE_DIR}'")
endif()

# The folder a source belongs to for the rules: its own, with the platform's back-ends in the
# platform and the unattended front end apart from the rest of app/ (main.cpp takes both).
function(folder_of path out)
  file(RELATIVE_PATH relative "${SOURCE_DIR}" "${path}")
  get_filename_component(folder "${relative}" DIRECTORY)
  get_filename_component(name "${relative}" NAME)
  if(folder MATCHES "^platform(/|$)")
    set(folder platform)
  elseif(folder STREQUAL "app" AND name MATCHES "^Desassistido")
    set(folder app/Desassistido)
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources LIST_DIRECTORIES false "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(source IN LISTS sources)
  get_filename_component(name "${source}" NAME)
  folder_of("${source}" folder)
  set(home_${name} "${folder}")
endforeach()

set(widgets_headers "")
if(WIDGETS_DIR AND IS_DIRECTORY "${WIDGETS_DIR}")
  file(GLOB widgets_headers LIST_DIRECTORIES false RELATIVE "${WIDGETS_DIR}" "${WIDGETS_DIR}/*")
endif()

set(violations "")
foreach(rule IN LISTS rules)
  string(FIND "${rule}" ":" colon)
  string(SUBSTRING "${rule}" 0 ${colon} folder)
  math(EXPR after "${colon} + 1")
  string(SUBSTRING "${rule}" ${after} -1 allowed)
  separate_arguments(allowed UNIX_COMMAND "${allowed}")
  list(APPEND allowed "${folder}")
  foreach(source IN LISTS sources)
    folder_of("${source}" source_folder)
    if(NOT source_folder STREQUAL folder)
      continue()
    endif()
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">].*$" "\\1;\\2" parsed "${line}")
      list(GET parsed 0 quote)
      list(GET parsed 1 header)
      get_filename_component(header_name "${header}" NAME)
      if(quote STREQUAL "\"")
        if(DEFINED home_${header_name})
          set(home "${home_${header_name}}")
          list(FIND allowed "${home}" may)
          if(may EQUAL -1)
            list(JOIN allowed ", " shown_allowed)
            string(APPEND violations "  ${shown} includes ${header} (${home}): ${folder} may use only ${shown_allowed}\n")
          endif()
        endif()
      else()
        list(FIND widgets_headers "${header_name}" widgets)
        if(header MATCHES "^QtWidgets/" OR widgets GREATER -1)
          string(APPEND violations "  ${shown} includes <${header}>: core never includes Qt Widgets\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Dependency rules broken:\n${violations}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
