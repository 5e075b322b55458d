# A manual page per installed program, generated at build time from its own --help and --version
# with help2man, so the pages never drift from the programs. ZOMBIES_MAN_PAGES lists "PAGE|SECTION|
# COMPONENT" rows for Install.cmake. Skipped when help2man is missing (scripts/install-deps installs
# it) and when cross-compiling (the programs cannot run on the build machine).
set(ZOMBIES_MAN_PAGES "")
find_program(ZOMBIES_HELP2MAN help2man)
if(NOT ZOMBIES_HELP2MAN OR CMAKE_CROSSCOMPILING)
  if(NOT ZOMBIES_HELP2MAN)
    message(STATUS "help2man not found: no manual pages (scripts/install-deps installs it)")
  endif()
  return()
endif()

#   program          section  component  one-line description (the NAME line of the page)
set(_zombies_man_table
  "zombies|6|game|the arcade shooting game"
  "zombies-server|1|server|the reference game server"
  "respack|1|tools|build the game's resource package"
  "savetool|1|tools|show, write and check the game's save file"
  "simulate|1|tools|play the battle headless with a bot and report the return to player"
  "zombies-verify|1|tools|replay recorded battles and judge the outcomes they claim"
  "economy|1|tools|print the expected return of a shot from the game's tables")

set(_pages "")
foreach(_row ${_zombies_man_table})
  string(REPLACE "|" ";" _fields "${_row}")
  list(GET _fields 0 _program)
  list(GET _fields 1 _section)
  list(GET _fields 2 _component)
  list(GET _fields 3 _name)
  if(NOT TARGET ${_program})
    continue()
  endif()
  set(_page ${CMAKE_BINARY_DIR}/man/man${_section}/${_program}.${_section})
  add_custom_command(OUTPUT ${_page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man/man${_section}
    COMMAND ${ZOMBIES_HELP2MAN} --no-info --no-discard-stderr --section=${_section} --name=${_name}
            --output=${_page} $<TARGET_FILE:${_program}>
    DEPENDS ${_program}
    COMMENT "Writing the manual page ${_program}.${_section}"
    VERBATIM)
  list(APPEND _pages ${_page})
  list(APPEND ZOMBIES_MAN_PAGES "${_page}|${_section}|${_component}")
endforeach()
add_custom_target(man_pages ALL DEPENDS ${_pages})
