# The build's check of the source folders' dependency rules (cmake/CheckDependencies.cmake),
# run on a small tree that breaks them: it must fail, name each broken rule, and pass what
# the rules allow. A stand-in QtWidgets folder lists the names of Qt Widgets headers.
set(fixture ${CMAKE_CURRENT_LIST_DIR}/fixture)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${fixture}/src -DWIDGETS_DIR=${fixture}/widgets
          -P ${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckDependencies.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree that breaks the rules:\n${output}")
endif()
set(expected
  "services/tarefas/Threading.Fila.h includes Service.Database.h (services/banco): services/tarefas may use only types, services/tarefas"
  "helpers/Helper.Janela.cpp includes <QtWidgets/QDialog>: core never includes Qt Widgets"
  "helpers/Helper.Janela.cpp includes <QMessageBox>: core never includes Qt Widgets")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not reported: ${line}\nthe check said:\n${output}")
  endif()
endforeach()
foreach(allowed "lib/UDao.cpp" "views/View.Janela.cpp")
  string(FIND "${output}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "reported, though allowed: ${allowed}\nthe check said:\n${output}")
  endif()
endforeach()
