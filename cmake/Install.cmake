# `cmake --install BUILD --prefix PREFIX` (or a staged `DESTDIR=... cmake --install BUILD`), in three
# components (`--component game|server|tools`):
#   game    PREFIX/bin/zombies, its package in PREFIX/share/zombies (the game finds it relative to its
#           own program, wherever PREFIX is), a desktop entry, the icon at the icon theme's sizes
#           and as SVG, the manual page
#   server  PREFIX/bin/zombies-server, the sample content in PREFIX/share/zombies-server/content, the
#           live view's page in PREFIX/share/zombies-server/web
#   tools   respack, savetool, simulate, zombies-verify, economy (simulate, zombies-verify and economy
#           read the installed package)
include(GNUInstallDirs)
if(NOT TARGET zombies OR NOT TARGET resources)
  return()
endif()

# The icon is drawn from its recipe at each size the hicolor theme lists, and as scalable SVG;
# the package's Icon-144.png is scrambled like every picture and at a size the theme does not list.
set(_icon_dir ${CMAKE_BINARY_DIR}/desktop/icons/hicolor)
set(_icon_recipes ${CMAKE_SOURCE_DIR}/assets/art/art.json)
set(_icons "")
foreach(_size 48 64 128 256)
  set(_icon ${_icon_dir}/${_size}x${_size}/apps/zombies.png)
  add_custom_command(OUTPUT ${_icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_icon_dir}/${_size}x${_size}/apps
    COMMAND respack icon ${_icon} --assets ${CMAKE_SOURCE_DIR}/assets --size ${_size}
    DEPENDS respack ${_icon_recipes}
    COMMENT "Drawing the desktop icon at ${_size} x ${_size}"
    VERBATIM)
  list(APPEND _icons ${_icon})
endforeach()
set(_svg ${_icon_dir}/scalable/apps/zombies.svg)
add_custom_command(OUTPUT ${_svg}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_icon_dir}/scalable/apps
  COMMAND respack icon ${_svg} --assets ${CMAKE_SOURCE_DIR}/assets
  DEPENDS respack ${_icon_recipes}
  COMMENT "Drawing the desktop icon as SVG"
  VERBATIM)
add_custom_target(desktop_icon ALL DEPENDS ${_icons} ${_svg})

install(TARGETS zombies RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${ZOMBIES_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zombies COMPONENT game
        PATTERN .respack EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/app/zombies/desktop/zombies.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(DIRECTORY ${_icon_dir} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT game)

if(TARGET zombies-server)
  install(TARGETS zombies-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/server/content/
          DESTINATION ${CMAKE_INSTALL_DATADIR}/zombies-server/content COMPONENT server)
  # The live view's page and the chart library the npm install of scripts/install-deps fetched.
  install(FILES ${CMAKE_SOURCE_DIR}/server/web/live.html ${CMAKE_SOURCE_DIR}/server/web/live.js
                ${CMAKE_SOURCE_DIR}/server/web/live.css
          DESTINATION ${CMAKE_INSTALL_DATADIR}/zombies-server/web COMPONENT server)
  install(FILES ${CMAKE_SOURCE_DIR}/server/web/node_modules/chart.js/dist/chart.umd.js
          DESTINATION ${CMAKE_INSTALL_DATADIR}/zombies-server/web COMPONENT server OPTIONAL)
endif()

foreach(_tool respack savetool simulate zombies-verify economy)
  if(TARGET ${_tool})
    install(TARGETS ${_tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
  endif()
endforeach()

foreach(_row ${ZOMBIES_MAN_PAGES})
  string(REPLACE "|" ";" _fields "${_row}")
  list(GET _fields 0 _page)
  list(GET _fields 1 _section)
  list(GET _fields 2 _component)
  install(FILES ${_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${_section} COMPONENT ${_component})
endforeach()
