# Installing VLORP with cmake --install, as Debian keeps its games: the program in games/
# under the prefix (on the players' PATH), its shipped title files in share/games/vlorp,
# the menu entry, icons, AppStream data and the manual page where the desktop looks for
# them, and the licences and the changelog in the doc folder. The Debian package
# (debian/, dpkg-buildpackage) installs through these same rules.
include(GNUInstallDirs)
set(VLORP_INSTALL_GAMESDIR games CACHE PATH "Where the game is installed, under the prefix")
set(VLORP_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATADIR}/games/vlorp
    CACHE PATH "Where the shipped title files are installed, under the prefix")
option(VLORP_INSTALL_DOCS
    "Install the licences and the changelog in the doc folder (the Debian package installs its copyright file and changelog itself)"
    ON)
find_program(GZIP_PROGRAM gzip REQUIRED)

# What the program knows of itself: its build for --version, and where its shipped title
# files are, relative to the program so an installed tree can move. The revision is the
# sources' git description unless given (the Debian package gives its version, so two
# builds of the same sources say the same wherever they were built).
set(VLORP_REVISION "" CACHE STRING "The revision --version names (by default git describe)")
set(revision "${VLORP_REVISION}")
if(revision STREQUAL "")
    set(revision "unknown revision")
    find_package(Git QUIET)
    if(GIT_FOUND AND EXISTS ${CMAKE_SOURCE_DIR}/.git)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} describe --always --dirty
            OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
endif()
set(VLORP_BUILD_DESCRIPTION
    "${revision} (${CMAKE_BUILD_TYPE}, ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION})")
cmake_path(ABSOLUTE_PATH VLORP_INSTALL_GAMESDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
    OUTPUT_VARIABLE games_folder)
cmake_path(ABSOLUTE_PATH VLORP_INSTALL_GAMEDATADIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
    OUTPUT_VARIABLE game_data_folder)
file(RELATIVE_PATH VLORP_SHIPPED_FROM_PROGRAM ${games_folder} ${game_data_folder})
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
    COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/debian/changelog > ${changelog}
    DEPENDS ${CMAKE_SOURCE_DIR}/desktop/vlorp.6 ${CMAKE_SOURCE_DIR}/debian/changelog
    COMMENT "Compressing the manual page and the changelog")
add_custom_target(desktop_files ALL DEPENDS ${icon_files} ${man_page} ${changelog})

install(TARGETS vlorp RUNTIME DESTINATION ${VLORP_INSTALL_GAMESDIR})
install(FILES ${shipped_titles} DESTINATION ${VLORP_INSTALL_GAMEDATADIR})
install(FILES desktop/org.vlorp.vlorp.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/org.vlorp.vlorp.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(VLORP_INSTALL_DOCS)
    install(FILES LICENSE ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
    install(FILES platform/screen/font/OFL.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME FONT-LICENSE-OFL.txt)
endif()

# The tests of what gets installed and of the Debian package; not under the sanitizers,
# whose program is not the one to ship. The package tests share the two package builds
# that install.package_build makes from clones of the committed HEAD.
if(VLORP_TESTS AND NOT VLORP_SANITIZE)
    add_test(NAME install.installed_files
        COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/installed_files.sh ${CMAKE_BINARY_DIR}
                ${CMAKE_SOURCE_DIR})
    set_tests_properties(install.installed_files PROPERTIES TIMEOUT 300 LABELS install)

    set(package_builds ${CMAKE_BINARY_DIR}/package-builds)
    add_test(NAME install.package_build
        COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/package_build.sh ${CMAKE_SOURCE_DIR}
                ${package_builds})
    set_tests_properties(install.package_build PROPERTIES TIMEOUT 600 LABELS install
        FIXTURES_SETUP package_builds SKIP_RETURN_CODE 77 PROCESSORS 6)
    foreach(check reproducible lintian hardening install)
        add_test(NAME install.package_${check}
            COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/package_${check}.sh ${package_builds})
        set_tests_properties(install.package_${check} PROPERTIES TIMEOUT 300 LABELS install
            FIXTURES_REQUIRED package_builds)
    endforeach()
endif()
