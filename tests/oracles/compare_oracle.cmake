# Runs one oracle (a gfortran program or a python rendering that writes an
# expected text independently of the engine) in a fresh folder and compares
# what it writes with the expected texts kept in tests/expected, line by line
# (CR LF and LF ends count as the same: the engine tests check the ends).
#   cmake -DPROGRAM=exe -DARGS="a|b" -DWORKDIR=dir -DOUTPUTS="f1|f2" -DEXPECTED="e1|e2" -P compare_oracle.cmake
# An empty OUTPUTS compares the oracle's standard output with the one
# expected text.
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
# Lists come with "|" between their items.
string(REPLACE "|" ";" ARGS "${ARGS}")
string(REPLACE "|" ";" OUTPUTS "${OUTPUTS}")
string(REPLACE "|" ";" EXPECTED "${EXPECTED}")
execute_process(COMMAND ${PROGRAM} ${ARGS} WORKING_DIRECTORY "${WORKDIR}"
                OUTPUT_VARIABLE stdout RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "oracle ${PROGRAM} ${ARGS} failed: ${rc}")
endif()
if(OUTPUTS STREQUAL "")
  set(texts "${stdout}")
  file(WRITE "${WORKDIR}/stdout.txt" "${stdout}")
  set(OUTPUTS stdout.txt)
endif()
list(LENGTH OUTPUTS n)
list(LENGTH EXPECTED m)
if(NOT n EQUAL m)
  message(FATAL_ERROR "OUTPUTS and EXPECTED differ in length")
endif()
math(EXPR last "${n} - 1")
set(failed "")
foreach(k RANGE ${last})
  list(GET OUTPUTS ${k} out)
  list(GET EXPECTED ${k} exp)
  if(NOT EXISTS "${WORKDIR}/${out}")
    list(APPEND failed "${out} not written")
    continue()
  endif()
  file(READ "${WORKDIR}/${out}" got)
  file(READ "${exp}" want)
  string(REPLACE "\r\n" "\n" got "${got}")
  string(REPLACE "\r\n" "\n" want "${want}")
  if(NOT got STREQUAL want)
    list(APPEND failed "${out} differs from ${exp}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "oracle and expected text differ: ${failed}")
endif()
file(REMOVE_RECURSE "${WORKDIR}")
