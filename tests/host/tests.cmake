# The example on a fresh copy of the repository: scripts/run-example.sh must
# build only the engine and the host and run the example to completion. It
# compiles the engine once more, so it runs in the normal build only (the
# sanitizer pass tests the same script again for nothing).
find_program(PILECAP_GIT git)
if(PILECAP_GIT AND NOT PILECAP_SANITIZE)
  add_test(NAME HostScripts.RunExampleOnAFreshClone
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/host/fresh_clone_example.sh ${PROJECT_SOURCE_DIR})
  # The longest test of the suite: a high cost makes CTest start it first, so
  # that it runs beside the others instead of after them.
  set_tests_properties(HostScripts.RunExampleOnAFreshClone PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77 COST 10000)
endif()

# The library's dynamic symbol table holds IZORVA alone.
find_program(PILECAP_NM nm)
if(PILECAP_NM)
  add_test(NAME HostLibrary.ExportsIzorvaAlone
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/host/library_exports.sh ${PILECAP_NM} $<TARGET_FILE:pilecap>)
endif()

# The host's own units (the text escaping, the status-file reading and the
# wait for the engine) are tested directly as well as through the built program.
if(TARGET test_host)
  target_sources(test_host PRIVATE ${PROJECT_SOURCE_DIR}/src/host/outcomes.cpp
                                   ${PROJECT_SOURCE_DIR}/src/host/bounded_read.cpp
                                   ${PROJECT_SOURCE_DIR}/src/host/engine_call.cpp
                                   ${PROJECT_SOURCE_DIR}/src/host/own_files.cpp
                                   ${PROJECT_SOURCE_DIR}/src/host/terminal_text.cpp
                                   ${PROJECT_SOURCE_DIR}/src/host/status_texts.cpp)
  # Where the host looks for the library after its own folder.
  include(GNUInstallDirs)
  file(RELATIVE_PATH PILECAP_LIBDIR_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  target_compile_definitions(test_host PRIVATE
    PILECAP_LIBDIR_FROM_BINDIR="${PILECAP_LIBDIR_FROM_BINDIR}"
    PILECAP_INSTALLED_LIBRARY="${CMAKE_INSTALL_FULL_LIBDIR}/$<TARGET_FILE_NAME:pilecap>")
endif()
