# The checker library as a problem setter installs it (component "dev", the
# package answer-checkers-dev): the public headers, the static libraries
# with every front end, the CMake package AnswerCheckers and pkg-config
# files.
#
#   include/answer-checkers/{checkbase,checkcore,legacycore}/*.h
#   lib/answer-checkers/lib<library>.a
#   lib/cmake/AnswerCheckers/       AnswerCheckersConfig.cmake, its version
#                                   file (same major version),
#                                   AnswerCheckersFunctions.cmake and the
#                                   script its tests run,
#                                   AnswerCheckersRunCase.cmake
#   lib/pkgconfig/answer-checkers-<dialect>.pc and
#   lib/pkgconfig/answer-checkers-<dialect>-<protocol>.pc
#
# In this tree every library also has its package name as an alias
# (AnswerCheckers::checkcore, ...), so that answer_checkers_add_checker
# builds our checkers exactly as a setter's.

# The headers a checker may include, and every header they include: each
# compiles alone (tests/library_headers). Nothing else of base/ is
# installed.
set(ANSWER_CHECKERS_PUBLIC_HEADERS
  base/include/checkbase/blank_lanes.h
  base/include/checkbase/char_set.h
  base/include/checkbase/cp866.h
  base/include/checkbase/describe.h
  base/include/checkbase/front_end.h
  base/include/checkbase/library_texts.h
  base/include/checkbase/platform.h
  base/include/checkbase/short_string.h
  base/include/checkbase/streams.h
  base/include/checkbase/value_checks.h
  checkcore/include/checkcore/checkcore.h
  checkcore/include/checkcore/int16_runs.h
  legacycore/include/legacycore/legacycore.h
)

# The installed libraries, each with the installed libraries it links.
set(ANSWER_CHECKERS_LIBRARIES checkbase checkcore checkcore_main checkcore_front_end_main
                              legacycore legacycore_main legacycore_front_end_main)
foreach(system IN LISTS ANSWER_CHECKERS_JUDGING_SYSTEMS)
  list(APPEND ANSWER_CHECKERS_LIBRARIES checkbase_${system})
endforeach()
if(TARGET checkbase_describe)
  list(APPEND ANSWER_CHECKERS_LIBRARIES checkbase_describe)
endif()

set(ANSWER_CHECKERS_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/answer-checkers)
set(ANSWER_CHECKERS_LIBRARY_DIR ${CMAKE_INSTALL_LIBDIR}/answer-checkers)
set(ANSWER_CHECKERS_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/AnswerCheckers)
set(ANSWER_CHECKERS_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

foreach(header IN LISTS ANSWER_CHECKERS_PUBLIC_HEADERS)
  get_filename_component(folder ${header} DIRECTORY)
  get_filename_component(folder ${folder} NAME)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${ANSWER_CHECKERS_INCLUDE_DIR}/${folder} COMPONENT dev)
endforeach()

# The libraries the programs link; the installed configuration makes their
# imported targets from the same list, so the links are written down once.
set(library_links "")
foreach(library IN LISTS ANSWER_CHECKERS_LIBRARIES)
  add_library(AnswerCheckers::${library} ALIAS ${library})
  install(TARGETS ${library} ARCHIVE DESTINATION ${ANSWER_CHECKERS_LIBRARY_DIR} COMPONENT dev)
  get_target_property(links ${library} LINK_LIBRARIES)
  set(installed_links "")
  foreach(link IN LISTS links)
    if(link IN_LIST ANSWER_CHECKERS_LIBRARIES)
      list(APPEND installed_links AnswerCheckers::${link})
    endif()
  endforeach()
  # One list item per library and one per its links, the links parted by "|".
  string(REPLACE ";" "|" installed_links "${installed_links}")
  string(APPEND library_links "    ${library} \"${installed_links}\"\n")
endforeach()

# What the libraries' users need besides: the C++ standard, and the
# sanitizers' runtimes when the libraries were built with them.
set(ANSWER_CHECKERS_SANITIZED OFF)
set(ANSWER_CHECKERS_USER_LINK_OPTIONS "")
if(CHECKERS_SANITIZE)
  set(ANSWER_CHECKERS_SANITIZED ON)
  set(ANSWER_CHECKERS_USER_LINK_OPTIONS ${CHECKERS_SANITIZER_OPTIONS})
endif()

include(CMakePackageConfigHelpers)
file(RELATIVE_PATH ANSWER_CHECKERS_PREFIX_FROM_CMAKE_DIR /${ANSWER_CHECKERS_CMAKE_DIR} /)
set(ANSWER_CHECKERS_LIBRARY_LINKS "${library_links}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/AnswerCheckersConfig.cmake.in
               ${PROJECT_BINARY_DIR}/package/AnswerCheckersConfig.cmake @ONLY)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/AnswerCheckersConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/AnswerCheckersConfig.cmake
              ${PROJECT_BINARY_DIR}/package/AnswerCheckersConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/AnswerCheckersFunctions.cmake
              ${PROJECT_SOURCE_DIR}/cmake/AnswerCheckersRunCase.cmake
        DESTINATION ${ANSWER_CHECKERS_CMAKE_DIR} COMPONENT dev)

# pkg-config: answer-checkers-<dialect> is the library alone;
# answer-checkers-<dialect>-<protocol> adds the main and the front end of one
# protocol (own, kattis, cms, ejudge, and describe: the describing build,
# compiled with CHECKERS_DESCRIBE), so that one line builds one program.
# The prefix is found from the file's own place, wherever it was installed.
file(RELATIVE_PATH ANSWER_CHECKERS_PREFIX_FROM_PKGCONFIG_DIR /${ANSWER_CHECKERS_PKGCONFIG_DIR} /)
string(REGEX REPLACE "/$" "" ANSWER_CHECKERS_PREFIX_FROM_PKGCONFIG_DIR "${ANSWER_CHECKERS_PREFIX_FROM_PKGCONFIG_DIR}")
set(pc_link_options "")
foreach(option IN LISTS ANSWER_CHECKERS_USER_LINK_OPTIONS)
  string(APPEND pc_link_options " ${option}")
endforeach()
function(answer_checkers_write_pc name description requires libraries)
  # A further argument: compiler flags of its own (the describing build's definition).
  set(cflags "${ARGN}")
  set(libs "")
  foreach(library IN LISTS libraries)
    string(APPEND libs " -l${library}")
  endforeach()
  set(text "prefix=\${pcfiledir}/${ANSWER_CHECKERS_PREFIX_FROM_PKGCONFIG_DIR}
includedir=\${prefix}/${ANSWER_CHECKERS_INCLUDE_DIR}
libdir=\${prefix}/${ANSWER_CHECKERS_LIBRARY_DIR}

Name: ${name}
Description: ${description}
Version: ${PROJECT_VERSION}
")
  if(requires)
    string(APPEND text "Requires: ${requires} = ${PROJECT_VERSION}\nLibs: -L\${libdir}${libs}\n")
    if(cflags)
      string(APPEND text "Cflags: ${cflags}\n")
    endif()
  else()
    string(APPEND text "Cflags: -I\${includedir}\nLibs: -L\${libdir}${libs}${pc_link_options}\n")
  endif()
  file(WRITE ${PROJECT_BINARY_DIR}/package/${name}.pc "${text}")
  install(FILES ${PROJECT_BINARY_DIR}/package/${name}.pc DESTINATION ${ANSWER_CHECKERS_PKGCONFIG_DIR} COMPONENT dev)
endfunction()
foreach(dialect checkcore legacycore)
  answer_checkers_write_pc(answer-checkers-${dialect} "The checker library ${dialect} (C++20)" "" "${dialect};checkbase")
  answer_checkers_write_pc(answer-checkers-${dialect}-own
                           "${dialect} with the main of the library's own protocol (console and result file)"
                           answer-checkers-${dialect} ${dialect}_main)
  foreach(system IN LISTS ANSWER_CHECKERS_JUDGING_SYSTEMS)
    answer_checkers_write_pc(answer-checkers-${dialect}-${system} "${dialect} with the main and front end of ${system}"
                             answer-checkers-${dialect} "${dialect}_front_end_main;checkbase_${system}")
  endforeach()
  if(TARGET checkbase_describe)
    answer_checkers_write_pc(answer-checkers-${dialect}-describe
                             "${dialect} with the main and front end of the describing build (batch-judge --html)"
                             answer-checkers-${dialect} "${dialect}_front_end_main;checkbase_describe" -DCHECKERS_DESCRIBE)
  endif()
endforeach()

# The -dev package's own copyright file, as Debian wants one in every package.
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CHECKERS_PACKAGE_NAME}-dev
        COMPONENT dev)
