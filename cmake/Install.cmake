# `cmake --install BUILD --prefix PREFIX`: the desktop game under PREFIX/bin, its package under
# PREFIX/share/zombies (the game finds it relative to its own program, wherever PREFIX is), a
# desktop entry and the game's icon.
include(GNUInstallDirs)
if(NOT TARGET zombies OR NOT TARGET resources)
  return()
endif()

# The icon of the package is scrambled like every picture; the desktop wants the plain PNG.
set(_icon ${CMAKE_BINARY_DIR}/desktop/zombies.png)
add_custom_command(OUTPUT ${_icon}
  COMMAND respack unscramble ${ZOMBIES_RESOURCES_DIR}/Icon-144.png ${_icon}
  DEPENDS resources ${CMAKE_BINARY_DIR}/respack-resources.stamp
  COMMENT "Unscrambling the desktop icon"
  VERBATIM)
add_custom_target(desktop_icon ALL DEPENDS ${_icon})

install(TARGETS zombies RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${ZOMBIES_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zombies
        PATTERN .respack EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/app/zombies/desktop/zombies.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/144x144/apps)
