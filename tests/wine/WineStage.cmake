# The Wine stage (tests/wine/wine-stage) as a CTest fixture of one build: its namespaces are
# named from the build folder, so builds side by side never share them.
#   instalador_wine_stage(FIXTURE)  sets WINE_STAGE_ENV: what a test that runs in the stage
#                                   needs in its environment (the stage, the fixture server)
function(instalador_wine_stage fixture)
  string(MD5 hash "${PROJECT_BINARY_DIR}")
  string(SUBSTRING "${hash}" 0 6 hash)
  set(id "w${hash}")
  set(dir ${PROJECT_BINARY_DIR}/wine-stage)
  set(script ${PROJECT_SOURCE_DIR}/tests/wine/wine-stage)
  add_test(NAME ${fixture}_up COMMAND ${script} up ${id} ${dir})
  add_test(NAME ${fixture}_down COMMAND ${script} down ${id} ${dir})
  set_tests_properties(${fixture}_up PROPERTIES FIXTURES_SETUP ${fixture} LABELS wine TIMEOUT 600
    ENVIRONMENT "INSTALADOR_TESTDB_ROOT_PASSWORD=${INSTALADOR_DB_PASSWORD_PLAIN}")
  set_tests_properties(${fixture}_down PROPERTIES FIXTURES_CLEANUP ${fixture} LABELS wine)
  set(WINE_STAGE_ENV
    "INSTALADOR_WINE_STAGE=${id}:${dir}"
    "INSTALADOR_TESTDB_HOST=198.18.0.77"
    "INSTALADOR_TESTDB_PORT=3306"
    "INSTALADOR_TESTDB_DIR=${dir}/testdb"
    "INSTALADOR_UNDER_CTEST=1"
    PARENT_SCOPE)
  set(WINE_RUN ${PROJECT_SOURCE_DIR}/tests/wine/wine-run PARENT_SCOPE)
endfunction()
