# How the game is installed and packaged: `cmake --install BUILD --prefix P`
# puts the programs in P/bin, the data in P/share/grovanta, and the desktop
# entry, the icons and the AppStream metainfo where desktops look for them;
# `cpack -G DEB` in the build folder makes a Debian package of the same.
include(GNUInstallDirs)

set(GROVANTA_APP_ID "org.grovanta.Grovanta")
set(GROVANTA_HOMEPAGE "https://grovanta.example/")
# The day this version was released, for the metainfo's release list.
set(GROVANTA_RELEASE_DATE "2027-01-03")
set(GROVANTA_DATA_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/grovanta")

# The game finds its data from its own folder: only the way from bin/ to the
# data folder is compiled in, never a path of this machine.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${GROVANTA_DATA_INSTALL_DIR}")
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR must be relative to the prefix")
endif()
file(RELATIVE_PATH GROVANTA_DATA_FROM_BIN "/${CMAKE_INSTALL_BINDIR}" "/${GROVANTA_DATA_INSTALL_DIR}")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/DataFile.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS GROVANTA_DATA_FROM_BIN="${GROVANTA_DATA_FROM_BIN}")

# The build tree plays like an installed game: build/grovanta reads build/data,
# a link to the checkout's data/, so edits to the data show without a rebuild.
if(NOT CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/data SYMBOLIC)
endif()

install(TARGETS grovanta grovanta-timeserver RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window side and the web client, modules only the game opens: where it
# looks for them beside its bin/ folder (platform/Modules.cpp), not the
# system's library path.
install(TARGETS grovanta-window grovanta-http LIBRARY DESTINATION lib/grovanta)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${GROVANTA_DATA_INSTALL_DIR})

set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/grovanta.desktop.in ${PACKAGING_OUT}/${GROVANTA_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/grovanta.metainfo.xml.in
  ${PACKAGING_OUT}/${GROVANTA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PACKAGING_OUT}/${GROVANTA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_OUT}/${GROVANTA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn by the game's own art (`grovanta --icon SIZE FILE`) at
# build time, one PNG per size the desktops ask for.
set(GROVANTA_ICON_SIZES 16 24 32 48 64 128 256 512)
set(GROVANTA_ICONS)
foreach(size ${GROVANTA_ICON_SIZES})
  set(icon ${PACKAGING_OUT}/icons/${size}x${size}/${GROVANTA_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGING_OUT}/icons/${size}x${size}
    COMMAND $<TARGET_FILE:grovanta> --icon ${size} ${icon}
    DEPENDS grovanta grovanta-window
    COMMENT "Drawing the ${size}x${size} icon")
  list(APPEND GROVANTA_ICONS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(grovanta_icons ALL DEPENDS ${GROVANTA_ICONS})

# The Debian package: what the programs link is found by dpkg-shlibdeps; the
# fonts are opened at run time through fontconfig, so they are named here.
set(CPACK_PACKAGE_NAME grovanta)
set(CPACK_PACKAGE_VENDOR "The Grovanta developers")
set(CPACK_PACKAGE_CONTACT "The Grovanta developers <games@grovanta.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "relaxed idle game of planting and merging trees")
set(CPACK_PACKAGE_DESCRIPTION
  "Plant trees on an isometric board, merge equal trees into bigger ones and\nearn leaves every second, with upgrades, potions, a daily reward and two\nminigames.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${GROVANTA_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-noto-core, fonts-noto-cjk")
include(CPack)

# The install test installs this very build into a fresh prefix and plays it.
if(GROVANTA_TESTS)
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/tests/app/InstallTest.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    GROVANTA_CMAKE="${CMAKE_COMMAND}" GROVANTA_BUILD_DIR="${CMAKE_BINARY_DIR}" GROVANTA_VERSION="${PROJECT_VERSION}")
  add_dependencies(grovanta_tests grovanta_icons)
endif()
