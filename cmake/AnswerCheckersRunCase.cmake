# Runs one build of a checker on one case and checks the verdict it gives;
# answer_checkers_add_tests makes a CTest test of each run:
#
#   cmake -DPROGRAM=<program> -DPROTOCOL=own|kattis|cms|ejudge|describe
#         -DDIALECT=checkcore|legacycore -DINPUT=<file> -DOUTPUT=<file>
#         -DANSWER=<file> -DVERDICT=<verdict> -DWORK=<scratch folder>
#         -P AnswerCheckersRunCase.cmake
#
# <verdict> is accepted, wrong_answer, presentation_error, partial_credit,
# fail, or rejected (any verdict but accepted and fail). A judging system
# that tells fewer verdicts apart (Kattis: accepted, rejected, judge error)
# is held to what it can tell.
cmake_minimum_required(VERSION 3.20)

set(verdicts accepted wrong_answer presentation_error partial_credit fail rejected)
if(NOT VERDICT IN_LIST verdicts)
  message(FATAL_ERROR "unknown verdict \"${VERDICT}\"; one of: ${verdicts}")
endif()
foreach(file INPUT OUTPUT ANSWER)
  if(NOT EXISTS "${${file}}")
    message(FATAL_ERROR "no such file: ${${file}}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/feedback")

# The verdict each protocol reports, from what the run left: `got` is set
# to one of the verdicts above but rejected (Kattis: accepted, rejected or
# fail).
set(out "")
set(err "")
if(PROTOCOL STREQUAL "kattis")
  execute_process(COMMAND "${PROGRAM}" "${INPUT}" "${ANSWER}" "${WORK}/feedback" INPUT_FILE "${OUTPUT}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(code EQUAL 42)
    set(got accepted)
  elseif(code EQUAL 43)
    set(got rejected)
  else()
    set(got fail)
  endif()
elseif(PROTOCOL STREQUAL "cms")
  execute_process(COMMAND "${PROGRAM}" "${INPUT}" "${ANSWER}" "${OUTPUT}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    set(got fail)
  elseif(out STREQUAL "1.0\n")
    set(got accepted)
  elseif(err MATCHES "^PE ")
    set(got presentation_error)
  elseif(err MATCHES "^PC")
    set(got partial_credit)
  else()
    set(got wrong_answer)
  endif()
elseif(PROTOCOL STREQUAL "ejudge")
  execute_process(COMMAND "${PROGRAM}" "${INPUT}" "${OUTPUT}" "${ANSWER}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(by_code_0 accepted)
  set(by_code_4 presentation_error)
  set(by_code_6 fail)
  set(got "${by_code_${code}}")
  if(code EQUAL 5)
    set(got wrong_answer)
    if(err MATCHES "^PC")
      set(got partial_credit)
    endif()
  endif()
elseif(PROTOCOL STREQUAL "describe")
  execute_process(COMMAND "${PROGRAM}" "${INPUT}" "${OUTPUT}" "${ANSWER}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCH "^\\{\"verdict\":\"([a-z ]+)\"" found "${out}")
  string(REPLACE " " "_" got "${CMAKE_MATCH_1}")
  if(NOT code EQUAL 0)
    set(got "")
  endif()
else()
  execute_process(COMMAND "${PROGRAM}" "${INPUT}" "${OUTPUT}" "${ANSWER}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(DIALECT STREQUAL "legacycore")
    set(by_code_0 accepted)
    set(by_code_1 partial_credit)
    set(by_code_2 wrong_answer)
    set(by_code_3 presentation_error)
    set(by_code_4 fail)
  else()
    set(by_code_0 accepted)
    set(by_code_1 wrong_answer)
    set(by_code_2 presentation_error)
    set(by_code_5 fail)
  endif()
  set(got "${by_code_${code}}")
  if(NOT got AND code MATCHES "^[0-9]+$" AND NOT DIALECT STREQUAL "legacycore")
    set(got partial_credit)  # 6 + n, modulo 256
  endif()
endif()

set(expected "${VERDICT}")
if(PROTOCOL STREQUAL "kattis" AND NOT VERDICT MATCHES "^(accepted|fail)$")
  set(expected rejected)
endif()
if(expected STREQUAL "rejected" AND NOT got MATCHES "^(accepted|fail|)$")
  set(got rejected)
endif()
if(NOT got STREQUAL expected)
  message(FATAL_ERROR "${PROTOCOL} build: expected ${expected}, got ${got} (exit code ${code})\n"
                      "standard output: ${out}\nstandard error: ${err}")
endif()
message(STATUS "${PROTOCOL} build: ${got}")
