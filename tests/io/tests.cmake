# The gfortran oracle of the record writer's differential test: built when
# gfortran is on the machine; without it the test is skipped.
find_program(PILECAP_GFORTRAN gfortran)
if(PILECAP_GFORTRAN AND TARGET test_io)
  set(PILECAP_ORACLE ${CMAKE_CURRENT_BINARY_DIR}/format_oracle.exe)
  add_custom_command(OUTPUT ${PILECAP_ORACLE}
    COMMAND ${PILECAP_GFORTRAN} -O1 -o ${PILECAP_ORACLE} ${CMAKE_CURRENT_SOURCE_DIR}/io/fortran/format_oracle.f90
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/io/fortran/format_oracle.f90
    COMMENT "Building the gfortran format oracle")
  add_custom_target(pilecap_format_oracle ALL DEPENDS ${PILECAP_ORACLE})
  add_dependencies(test_io pilecap_format_oracle)
  target_compile_definitions(test_io PRIVATE PILECAP_FORMAT_ORACLE="${PILECAP_ORACLE}")
endif()
