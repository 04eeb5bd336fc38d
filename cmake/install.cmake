# Installing VLORP with cmake --install, and its Debian package with cpack -G DEB from
# the same rules: the game on PATH, the shipped title files under the data prefix, the
# menu entry, icons, AppStream data, the manual page, and the font licence, copyright
# and changelog in the doc folder.
include(GNUInstallDirs)
# Games go in games/ under the prefix, as Debian keeps them (on the players' PATH).
set(VLORP_INSTALL_GAMESDIR games CACHE PATH "Where the game is installed, under the prefix")
find_program(GZIP_PROGRAM gzip REQUIRED)

# What the program knows of itself: its build for --version, and where its shipped title
# files are, relative to the program so an installed tree can move.
find_package(Git QUIET)
set(revision "unknown revision")
if(GIT_FOUND AND EXISTS ${CMAKE_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} describe --always --dirty
        OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
set(VLORP_BUILD_DESCRIPTION
    "${revision} (${CMAKE_BUILD_TYPE}, ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION})")
file(RELATIVE_PATH VLORP_SHIPPED_FROM_PROGRAM ${CMAKE_INSTALL_PREFIX}/${VLORP_INSTALL_GAMESDIR}
    ${CMAKE_INSTALL_FULL_DATADIR}/vlorp)
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_info.h.in ${CMAKE_BINARY_DIR}/generated/build_info.h)
target_include_directories(vlorp PRIVATE ${CMAKE_BINARY_DIR}/generated)

set(shipped_titles ${CMAKE_SOURCE_DIR}/data/demi.hi ${CMAKE_SOURCE_DIR}/data/god.hi)
add_custom_command(TARGET vlorp POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/shipped-titles
    COMMAND ${CMAKE_COMMAND} -E copy ${shipped_titles} ${CMAKE_BINARY_DIR}/shipped-titles/)

# The icon in the hicolor sizes, drawn by our own tool.
add_executable(draw_icon tools/draw_icon.cpp)
target_link_libraries(draw_icon PRIVATE vlorp_startup)
set(icon_sizes 16 22 24 32 48 64 128 256 512)
set(icon_files)
foreach(size ${icon_sizes})
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/vlorp.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
        COMMAND draw_icon ${size} ${icon}
        DEPENDS draw_icon COMMENT "Drawing the ${size}x${size} icon")
    list(APPEND icon_files ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page and the changelog, compressed as Debian keeps them.
set(man_page ${CMAKE_BINARY_DIR}/desktop/vlorp.6.gz)
set(changelog ${CMAKE_BINARY_DIR}/desktop/changelog.gz)
add_custom_command(OUTPUT ${man_page} ${changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/desktop
    COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/desktop/vlorp.6 > ${man_page}
    COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/desktop/changelog > ${changelog}
    DEPENDS ${CMAKE_SOURCE_DIR}/desktop/vlorp.6 ${CMAKE_SOURCE_DIR}/desktop/changelog
    COMMENT "Compressing the manual page and the changelog")
add_custom_target(desktop_files ALL DEPENDS ${icon_files} ${man_page} ${changelog})

install(TARGETS vlorp RUNTIME DESTINATION ${VLORP_INSTALL_GAMESDIR})
install(FILES ${shipped_titles} DESTINATION ${CMAKE_INSTALL_DATADIR}/vlorp)
install(FILES desktop/org.vlorp.Vlorp.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/org.vlorp.Vlorp.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES desktop/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES platform/screen/font/OFL.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}
    RENAME FONT-LICENSE-OFL.txt)

# The Debian package: cpack -G DEB in the build folder.
set(VLORP_PACKAGE_MAINTAINER "VLORP developers <vlorp@example.org>"
    CACHE STRING "The Maintainer of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vlorp)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VLORP_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shoot the coloured boxes that fly across the sky")
set(CPACK_PACKAGE_DESCRIPTION
    "Coloured boxes, the Vlorps, fly across a day or night landscape in sixteen\n\
colours. Hold the left mouse button on them to shoot them down. A perfect game\n\
climbs the challenge ladder to the titles of the Lord and the King of Vlorp.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The tests of what gets installed and packaged; not under the sanitizers, whose
# program is not the one to ship.
if(VLORP_TESTS AND NOT VLORP_SANITIZE)
    add_test(NAME install.installed_files
        COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/installed_files.sh ${CMAKE_BINARY_DIR})
    add_test(NAME install.debian_package
        COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/debian_package.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(install.installed_files install.debian_package PROPERTIES TIMEOUT 300)
endif()
