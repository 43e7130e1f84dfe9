# answer_checkers_add_checker(<name> SOURCES <file>... [LEGACY]
#                             [TEXTS cp866|english] [BYTE_26 end|data])
#
# Builds one checker five times from the same sources, each a program of
# its own, linked statically (the C and C++ runtimes too) unless
# ANSWER_CHECKERS_STATIC is off, and optimised (-O2) when the build type is
# left empty:
#
#   target <name>          <dir>/<name>         the library's own protocol
#   target <name>_kattis   <dir>/kattis/<name>  Kattis problem format, DOMjudge
#   target <name>_cms      <dir>/cms/<name>     CMS
#   target <name>_ejudge   <dir>/ejudge/<name>  ejudge
#   target <name>_describe <dir>/describe/<name>  the describing build
#
# The describing build is compiled with CHECKERS_DESCRIBE, which turns on
# the hooks of checkbase/describe.h, and reports the verdict with the
# figures they gathered as JSON (batch-judge --html draws them); it is
# made when AnswerCheckers::checkbase_describe exists.
# <dir> is CMAKE_RUNTIME_OUTPUT_DIRECTORY when it is set, else the current
# binary folder. The sources define runChecker() and use checkcore, or with
# LEGACY the older dialect legacycore. `cmake --install` puts <name> in
# ${CMAKE_INSTALL_BINDIR} and the others in
# ${CMAKE_INSTALL_LIBEXECDIR}/answer-checkers/<system>/. Libraries linked
# to <name> later in the same folder (target_link_libraries(<name> PRIVATE
# ...)) are linked to the three other builds too, at the end of the folder.
# The global property ANSWER_CHECKERS_PROGRAMS lists every <name>.
# TEXTS english gives the library's own texts (verdicts, the readers'
# faults) in English instead of CP866 Russian; BYTE_26 data makes a byte 26
# a byte like any other, where by default it ends the file it is in.
#
# It needs the targets AnswerCheckers::<dialect>, ::<dialect>_main,
# ::<dialect>_front_end_main and ::checkbase_<system>, which
# find_package(AnswerCheckers) defines (and the source tree of the library
# itself, as aliases).
include_guard(GLOBAL)
include(GNUInstallDirs)

# The judging systems every checker is also built for, each with its own
# front end. They run on POSIX systems: a Windows build has none of them.
if(WIN32)
  set(ANSWER_CHECKERS_JUDGING_SYSTEMS)
else()
  set(ANSWER_CHECKERS_JUDGING_SYSTEMS kattis cms ejudge)
endif()
if(NOT DEFINED ANSWER_CHECKERS_STATIC)
  set(ANSWER_CHECKERS_STATIC ON)
endif()

function(answer_checkers_add_checker name)
  cmake_parse_arguments(PARSE_ARGV 1 CHECKER "LEGACY" "TEXTS;BYTE_26" "SOURCES")
  if(NOT CHECKER_TEXTS)
    set(CHECKER_TEXTS cp866)
  endif()
  if(NOT CHECKER_BYTE_26)
    set(CHECKER_BYTE_26 end)
  endif()
  if(CHECKER_UNPARSED_ARGUMENTS OR NOT CHECKER_SOURCES OR NOT CHECKER_TEXTS MATCHES "^(cp866|english)$"
     OR NOT CHECKER_BYTE_26 MATCHES "^(end|data)$")
    message(FATAL_ERROR "answer_checkers_add_checker(${name}): the form is "
                        "answer_checkers_add_checker(<name> SOURCES <file>... [LEGACY] "
                        "[TEXTS cp866|english] [BYTE_26 end|data])")
  endif()
  set(choices "")
  if(CHECKER_TEXTS STREQUAL "english")
    list(APPEND choices ANSWER_CHECKERS_TEXTS_ENGLISH)
  endif()
  if(CHECKER_BYTE_26 STREQUAL "data")
    list(APPEND choices ANSWER_CHECKERS_BYTE_26_DATA)
  endif()
  set(dialect checkcore)
  if(CHECKER_LEGACY)
    set(dialect legacycore)
  endif()
  set(folder ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  if(NOT folder)
    set(folder ${CMAKE_CURRENT_BINARY_DIR})
  endif()

  add_executable(${name} ${CHECKER_SOURCES})
  target_link_libraries(${name} PRIVATE AnswerCheckers::${dialect}_main AnswerCheckers::${dialect})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(builds ${name})
  foreach(system IN LISTS ANSWER_CHECKERS_JUDGING_SYSTEMS)
    add_executable(${name}_${system} ${CHECKER_SOURCES})
    target_link_libraries(${name}_${system} PRIVATE AnswerCheckers::${dialect}_front_end_main
                                                    AnswerCheckers::checkbase_${system} AnswerCheckers::${dialect})
    set_target_properties(${name}_${system} PROPERTIES OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY ${folder}/${system})
    install(TARGETS ${name}_${system} RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/answer-checkers/${system})
    list(APPEND builds ${name}_${system})
  endforeach()
  if(TARGET AnswerCheckers::checkbase_describe)
    add_executable(${name}_describe ${CHECKER_SOURCES})
    target_compile_definitions(${name}_describe PRIVATE CHECKERS_DESCRIBE)
    target_link_libraries(${name}_describe PRIVATE AnswerCheckers::${dialect}_front_end_main
                                                   AnswerCheckers::checkbase_describe AnswerCheckers::${dialect})
    set_target_properties(${name}_describe PROPERTIES OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY ${folder}/describe)
    install(TARGETS ${name}_describe RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/answer-checkers/describe)
    list(APPEND builds ${name}_describe)
  endif()
  foreach(build IN LISTS builds)
    if(ANSWER_CHECKERS_STATIC)
      target_link_options(${build} PRIVATE -static)
    endif()
    # A checker runs millions of times: with no build type chosen (an empty
    # one adds no optimisation of its own) it is still optimised.
    target_compile_options(${build} PRIVATE $<$<CONFIG:>:-O2>)
    target_compile_definitions(${build} PRIVATE ${choices})
  endforeach()
  set_target_properties(${name} PROPERTIES ANSWER_CHECKERS_DIALECT ${dialect} ANSWER_CHECKERS_BUILDS "${builds}")
  set_property(GLOBAL APPEND PROPERTY ANSWER_CHECKERS_PROGRAMS ${name})
  # The caller links its helper libraries to <name> after this call; at the
  # end of its folder they are linked to the other builds too.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL answer_checkers_share_links [[${name}]] [[${dialect}]])")
endfunction()

function(answer_checkers_share_links name dialect)
  get_target_property(links ${name} LINK_LIBRARIES)
  list(REMOVE_ITEM links AnswerCheckers::${dialect}_main AnswerCheckers::${dialect})
  if(links)
    foreach(system IN LISTS ANSWER_CHECKERS_JUDGING_SYSTEMS)
      target_link_libraries(${name}_${system} PRIVATE ${links})
    endforeach()
    if(TARGET ${name}_describe)
      target_link_libraries(${name}_describe PRIVATE ${links})
    endif()
  endif()
endfunction()

# answer_checkers_add_tests(<name> [DATA <folder>]... [TABLE <file>]...)
#
# Turns cases into CTest tests, one per case and build of the checker
# <name> (made by answer_checkers_add_checker): <name>.<build>.<case>, with
# <build> own, kattis, cms, ejudge or describe. Each runs that build as its
# judging system does and checks the verdict it gives (Kattis tells only
# accepted, rejected and a judge error apart).
#
# DATA <folder>: the folders of the Kattis problem format under it,
# <folder>/valid_output/ (every case must be accepted) and
# <folder>/invalid_output/ (every case must be rejected), or the folder
# itself when it is one of them. A case is <case>.out (the output judged)
# with <case>.in and <case>.ans beside it; a missing .in reads as empty.
#
# TABLE <file>: one case a line, "<case> <verdict> <input> <output>
# <answer>", the files relative to the table's folder; blank lines and lines
# that begin with # are skipped. <verdict> is accepted, wrong_answer,
# presentation_error, partial_credit, fail, or rejected (any verdict but
# accepted and fail).
function(answer_checkers_add_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 CASES "" "" "DATA;TABLE")
  if(CASES_UNPARSED_ARGUMENTS OR NOT TARGET ${name})
    message(FATAL_ERROR "answer_checkers_add_tests(${name}): the form is answer_checkers_add_tests(<checker> "
                        "[DATA <folder>]... [TABLE <file>]...), after answer_checkers_add_checker(<checker> ...)")
  endif()
  set(empty ${CMAKE_CURRENT_BINARY_DIR}/answer_checkers_cases/empty.in)
  file(WRITE ${empty} "")
  set(cases "")  # name|verdict|input|output|answer for each case
  foreach(folder IN LISTS CASES_DATA)
    get_filename_component(folder ${folder} ABSOLUTE)
    get_filename_component(leaf ${folder} NAME)
    set(kinds "")
    if(leaf MATCHES "^(valid|invalid)_output$")
      list(APPEND kinds ${folder})
    else()
      foreach(kind valid_output invalid_output)
        if(IS_DIRECTORY ${folder}/${kind})
          list(APPEND kinds ${folder}/${kind})
        endif()
      endforeach()
    endif()
    if(NOT kinds)
      message(FATAL_ERROR "answer_checkers_add_tests(${name}): ${folder} holds no valid_output/ or invalid_output/")
    endif()
    foreach(kind IN LISTS kinds)
      get_filename_component(leaf ${kind} NAME)
      set(verdict accepted)
      if(leaf STREQUAL "invalid_output")
        set(verdict rejected)
      endif()
      file(GLOB_RECURSE outputs LIST_DIRECTORIES false ${kind}/*.out)
      list(SORT outputs)
      foreach(output IN LISTS outputs)
        string(REGEX REPLACE "\\.out$" "" stem ${output})
        file(RELATIVE_PATH case ${kind} ${stem})
        set(input ${stem}.in)
        if(NOT EXISTS ${input})
          set(input ${empty})
        endif()
        list(APPEND cases "${leaf}/${case}|${verdict}|${input}|${output}|${stem}.ans")
      endforeach()
    endforeach()
  endforeach()
  foreach(table IN LISTS CASES_TABLE)
    get_filename_component(table ${table} ABSOLUTE)
    get_filename_component(base ${table} DIRECTORY)
    file(STRINGS ${table} lines)
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*(#|$)")
        continue()
      endif()
      string(REGEX MATCHALL "[^ \t]+" fields "${line}")
      list(LENGTH fields count)
      if(NOT count EQUAL 5)
        message(FATAL_ERROR "${table}: \"${line}\" is not \"<case> <verdict> <input> <output> <answer>\"")
      endif()
      list(GET fields 0 case)
      list(GET fields 1 verdict)
      set(files "")
      foreach(index 2 3 4)
        list(GET fields ${index} file)
        list(APPEND files ${base}/${file})
      endforeach()
      string(REPLACE ";" "|" files "${files}")
      list(APPEND cases "${case}|${verdict}|${files}")
    endforeach()
  endforeach()

  get_target_property(dialect ${name} ANSWER_CHECKERS_DIALECT)
  get_target_property(builds ${name} ANSWER_CHECKERS_BUILDS)
  foreach(build IN LISTS builds)
    string(REGEX REPLACE "^${name}_?" "" protocol ${build})
    if(NOT protocol)
      set(protocol own)
    endif()
    foreach(entry IN LISTS cases)
      string(REPLACE "|" ";" entry "${entry}")
      list(GET entry 0 case)
      list(GET entry 1 verdict)
      list(GET entry 2 input)
      list(GET entry 3 output)
      list(GET entry 4 answer)
      string(MAKE_C_IDENTIFIER "${case}" work)
      add_test(NAME ${name}.${protocol}.${case}
               COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${build}> -DPROTOCOL=${protocol} -DDIALECT=${dialect}
                       -DINPUT=${input} -DOUTPUT=${output} -DANSWER=${answer} -DVERDICT=${verdict}
                       -DWORK=${CMAKE_CURRENT_BINARY_DIR}/answer_checkers_cases/${protocol}/${work}
                       -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/AnswerCheckersRunCase.cmake)
    endforeach()
  endforeach()
endfunction()
