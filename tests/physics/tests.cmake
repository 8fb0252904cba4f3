# The physics tests run every deck through the host, and list one test per
# deck when the program is linked: a deck added to a deck folder (or a
# change of the bench's deck generator) links the program again, so that its
# test is listed.
if(TARGET test_physics)
  if(TARGET pilecap-run)
    add_dependencies(test_physics pilecap-run)
  endif()
  file(GLOB PILECAP_PHYSICS_DECKS CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/decks/*.dat
       ${CMAKE_CURRENT_SOURCE_DIR}/physics/decks/*.dat
       ${PROJECT_SOURCE_DIR}/examples/*.dat)
  set_property(TARGET test_physics APPEND PROPERTY LINK_DEPENDS
               ${PILECAP_PHYSICS_DECKS} ${PROJECT_SOURCE_DIR}/bench/make_group_deck)
endif()
