# The oracles of the expected texts in tests/expected: the gfortran programs
# (tests/fortran and tests/*/fortran) and the python rendering of TABLE F are
# built and run under CTest whenever their tool is on the machine, and what
# they write is compared with the expected texts the engine tests use, so an
# expected text can never drift from its oracle.
find_program(PILECAP_GFORTRAN gfortran)
find_program(PILECAP_PYTHON3 python3)
set(PILECAP_EXPECTED ${CMAKE_CURRENT_SOURCE_DIR}/expected)
set(PILECAP_ORACLE_DIR ${CMAKE_BINARY_DIR}/oracles)

# pilecap_oracle_test(NAME program ARGS a|b OUTPUTS files... EXPECTED files...)
function(pilecap_oracle_test name program)
  cmake_parse_arguments(O "" "ARGS" "OUTPUTS;EXPECTED" ${ARGN})
  set(expected "")
  foreach(e ${O_EXPECTED})
    list(APPEND expected ${PILECAP_EXPECTED}/${e})
  endforeach()
  # Lists travel to the script with "|" between their items.
  string(REPLACE ";" "|" outputs "${O_OUTPUTS}")
  string(REPLACE ";" "|" expected "${expected}")
  add_test(NAME oracle_${name}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program} "-DARGS=${O_ARGS}" -DWORKDIR=${PILECAP_ORACLE_DIR}/run_${name}
            "-DOUTPUTS=${outputs}" "-DEXPECTED=${expected}"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/oracles/compare_oracle.cmake)
endfunction()

if(PILECAP_GFORTRAN)
  set(src ${CMAKE_CURRENT_SOURCE_DIR})
  set(writers ${src}/fortran/echo_writers.f90)
  # name: the program; then its sources
  set(programs
    "echo_head|${writers}|${src}/fortran/echo_lines.f90|${src}/fortran/echo_head.f90"
    "echo_piles|${writers}|${src}/fortran/echo_lines.f90|${src}/fortran/echo_piles.f90"
    "echo_props|${writers}|${src}/fortran/echo_lines.f90|${src}/fortran/echo_props.f90"
    "table_g_user|${writers}|${src}/echo/fortran/table_g_user.f90"
    "table_j_user|${writers}|${src}/echo/fortran/table_j_user.f90"
    "table_hi_generated|${writers}|${src}/echo/fortran/table_hi_generated.f90"
    "tablec_2d|${src}/echo/fortran/tablec_2d.f90"
    "tablec_3d|${src}/echo/fortran/tablec_3d.f90"
    "report_oracle|${src}/reports/fortran/report_oracle.f90")
  set(exes "")
  foreach(p ${programs})
    string(REPLACE "|" ";" parts "${p}")
    list(POP_FRONT parts name)
    set(exe ${PILECAP_ORACLE_DIR}/${name}.exe)
    add_custom_command(OUTPUT ${exe}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PILECAP_ORACLE_DIR}/mod_${name}
      COMMAND ${PILECAP_GFORTRAN} -O0 -ffree-line-length-none -J ${PILECAP_ORACLE_DIR}/mod_${name} -o ${exe} ${parts}
      DEPENDS ${parts}
      COMMENT "Building the gfortran oracle ${name}")
    list(APPEND exes ${exe})
    set(ORACLE_${name} ${exe})
  endforeach()
  add_custom_target(pilecap_oracles ALL DEPENDS ${exes})

  foreach(s h2d h3d b3d_off b3d_fhd b2d_springs b2d_opt1 b2d_load)
    pilecap_oracle_test(echo_head_${s} ${ORACLE_echo_head} ARGS ${s} EXPECTED echo_head_${s}.txt)
  endforeach()
  foreach(s d2d d3d)
    pilecap_oracle_test(echo_piles_${s} ${ORACLE_echo_piles} ARGS ${s} EXPECTED echo_piles_${s}.txt)
  endforeach()
  foreach(s e2d e3d)
    pilecap_oracle_test(echo_props_${s} ${ORACLE_echo_props} ARGS ${s} EXPECTED echo_props_${s}.txt)
  endforeach()
  pilecap_oracle_test(table_g_user ${ORACLE_table_g_user} EXPECTED tableg_user.txt)
  pilecap_oracle_test(table_j_user ${ORACLE_table_j_user} EXPECTED tablej_user.txt)
  foreach(s echo plot)
    pilecap_oracle_test(table_hi_generated_${s} ${ORACLE_table_hi_generated} ARGS ${s}
                        EXPECTED tableh_generated_${s}.txt)
  endforeach()
  foreach(d 2d 3d)
    pilecap_oracle_test(tablec_${d} ${ORACLE_tablec_${d}} OUTPUTS driver_tablec_${d}.txt
                        EXPECTED driver_tablec_${d}.txt)
  endforeach()
  foreach(s case combmax casemin)
    set(outs "")
    set(exps "")
    foreach(f results summary plot casesum status work)
      list(APPEND outs ${f}.txt)
      list(APPEND exps report_3d_${s}_${f}.txt)
    endforeach()
    pilecap_oracle_test(report_3d_${s} ${ORACLE_report_oracle} ARGS ${s} OUTPUTS ${outs} EXPECTED ${exps})
  endforeach()
endif()

if(PILECAP_PYTHON3)
  pilecap_oracle_test(table_f ${PILECAP_PYTHON3}
    ARGS "${CMAKE_CURRENT_SOURCE_DIR}/echo/tablef_expected.py|."
    OUTPUTS tablef_mixed.txt tablef_drilled.txt tablef_user_curves.txt
    EXPECTED tablef_mixed.txt tablef_drilled.txt tablef_user_curves.txt)
endif()
