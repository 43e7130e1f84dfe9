# Running the Windows build's programs under Wine, for the tests that run
# again against it (add_checker_test ... WINDOWS).
#
# Every program runs through ${CMAKE_BINARY_DIR}/wine/run, which gives it
# this build's own Wine prefix (so that parallel tests share one prefix and
# no other build or CI run shares it), keeps Wine's own messages out of the
# bytes compared (WINEDEBUG=-all), and sets a Russian locale, made here from
# the system's locale sources (package locales), so that Wine's OEM code
# page is 866, the one a Russian Windows has. The fixture test
# windows.prepare makes the locale and the prefix (Wine's first start takes
# some seconds) before any of those tests runs.
find_program(CHECKERS_WINE NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
find_program(CHECKERS_WINE NAMES wine64 wine)
find_program(CHECKERS_LOCALEDEF NAMES localedef)
if(NOT CHECKERS_WINE OR NOT CHECKERS_LOCALEDEF)
  message(FATAL_ERROR "CHECKERS_WINDOWS_BIN_DIR is set, but Wine (wine64) or localedef was not found. On "
                      "Debian: apt-get install wine64 locales")
endif()
get_filename_component(wine_folder ${CHECKERS_WINE} DIRECTORY)
find_program(CHECKERS_WINESERVER NAMES wineserver64 wineserver PATHS ${wine_folder} /usr/lib/wine)
if(NOT CHECKERS_WINESERVER)
  message(FATAL_ERROR "CHECKERS_WINDOWS_BIN_DIR is set, but Wine's wineserver was not found")
endif()

set(wine_dir ${CMAKE_BINARY_DIR}/wine)
file(WRITE ${wine_dir}/run "#!/bin/sh
# Runs a program of the Windows build under this build's Wine prefix.
WINEPREFIX='${wine_dir}/prefix'
WINEDEBUG=-all
WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
LOCPATH='${wine_dir}/locale'
LC_ALL=ru_RU.UTF-8
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES LOCPATH LC_ALL
# Wine's own standard error goes to a log: the session's helper processes,
# started by whichever program comes first, keep it open until the session
# ends, and a test that waits for the end of a program's output would wait
# for them too. (The checkers write nothing there.)
if [ -t 1 ]; then
  exec '${CHECKERS_WINE}' \"$@\" 2>>'${wine_dir}/wine.log'
fi
# Under many parallel runs Wine now and then fails to start a program and
# ends with exit code 1 and no output at all, which no checker ever does
# (a rejection on the console always writes its line; with a result file
# the exit code is 0 or 5); and now and then Wine's loader stops it at its
# exit with an assertion ("Inconsistency detected by ld.so: dl-fini.c"),
# exit code 127, which no checker ever gives either: such a run is started
# again, twice at most.
# The output is kept until the run ends, so that a retried run leaves no
# bytes of its own.
tries=0
while :; do
  out=$(mktemp '${wine_dir}/output.XXXXXX') || exit 125
  '${CHECKERS_WINE}' \"$@\" >\"$out\" 2>>'${wine_dir}/wine.log'
  status=$?
  if { [ $status -ne 1 ] || [ -s \"$out\" ]; } && [ $status -ne 127 ] || [ $tries -ge 2 ]; then
    cat \"$out\"
    rm -f \"$out\"
    exit $status
  fi
  rm -f \"$out\"
  tries=$((tries + 1))
  echo \"run: $* ended with exit code $status; started again\" >>'${wine_dir}/wine.log'
done
")
file(WRITE ${wine_dir}/prepare "#!/bin/sh
# Makes the locale and the Wine prefix of the tests, once.
set -e
mkdir -p '${wine_dir}/locale'
[ -f '${wine_dir}/locale/ru_RU.UTF-8/LC_CTYPE' ] ||
  '${CHECKERS_LOCALEDEF}' -i ru_RU -f UTF-8 '${wine_dir}/locale/ru_RU.UTF-8'
'${wine_dir}/run' wineboot --init >/dev/null </dev/null
'${wine_dir}/run' cmd /c exit 0 >/dev/null </dev/null
# One Wine server serves every test, started once here and kept until
# windows.finish stops it: left to itself it ends three seconds after its
# last program, and the programs that start while it ends, or while many
# of them race to start a new one, lose their connection to it and end with
# no output.
WINEPREFIX='${wine_dir}/prefix' '${CHECKERS_WINESERVER}' -w
WINEPREFIX='${wine_dir}/prefix' '${CHECKERS_WINESERVER}' -p </dev/null >/dev/null 2>&1
'${wine_dir}/run' cmd /c exit 0 >/dev/null </dev/null
")
file(WRITE ${wine_dir}/finish "#!/bin/sh
# Stops the Wine server of the tests.
WINEPREFIX='${wine_dir}/prefix' '${CHECKERS_WINESERVER}' -k 2>/dev/null
exit 0
")
foreach(script run prepare finish)
  file(CHMOD ${wine_dir}/${script} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                               WORLD_READ WORLD_EXECUTE)
endforeach()

add_test(NAME windows.prepare COMMAND ${wine_dir}/prepare)
set_tests_properties(windows.prepare PROPERTIES FIXTURES_SETUP wine_prefix LABELS windows TIMEOUT 300)
add_test(NAME windows.finish COMMAND ${wine_dir}/finish)
set_tests_properties(windows.finish PROPERTIES FIXTURES_CLEANUP wine_prefix LABELS windows TIMEOUT 60)

# What every test run against the Windows build is given.
set(CHECKERS_WINDOWS_TEST_PROPERTIES
    ENVIRONMENT "CHECKERS_WINDOWS_BIN_DIR=${CHECKERS_WINDOWS_BIN_DIR}"
    FIXTURES_REQUIRED wine_prefix
    LABELS windows)
