# What both builds make the same way, included by CMakeLists.txt and web/CMakeLists.txt
# once vlorp_source_dir names the source tree and vlorp_font_tool the font tool (a target
# or a program): the font table, and the libraries of the game, of the plain window parts
# and of the host core. A new source file in one of their folders joins both builds.

# The font table, generated from the BDF font when building.
set(vlorp_font_bdf ${vlorp_source_dir}/platform/screen/font/ter-u16b_ibm437.bdf)
set(vlorp_font_table ${CMAKE_BINARY_DIR}/generated/font_glyphs.cpp)
add_custom_command(OUTPUT ${vlorp_font_table}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${vlorp_font_tool} ${vlorp_font_bdf} ${vlorp_font_table}
    DEPENDS ${vlorp_font_tool} ${vlorp_font_bdf}
    COMMENT "Building the font table")

# The game and its services, without any host.
file(GLOB vlorp_core_sources CONFIGURE_DEPENDS
    ${vlorp_source_dir}/game/*.cpp ${vlorp_source_dir}/titles/*.cpp
    ${vlorp_source_dir}/scenery/*.cpp ${vlorp_source_dir}/platform/screen/*.cpp
    ${vlorp_source_dir}/platform/input/*.cpp ${vlorp_source_dir}/platform/sound/*.cpp
    ${vlorp_source_dir}/platform/time_and_chance/*.cpp ${vlorp_source_dir}/platform/files/*.cpp
    ${vlorp_source_dir}/platform/recording/*.cpp)
add_library(vlorp_core STATIC ${vlorp_core_sources} ${vlorp_font_table})
target_include_directories(vlorp_core PUBLIC ${vlorp_source_dir})

# What every host decides the same way, as plain functions: the letterbox, the frame's
# start and conversion, the host keys' table, the keyboard maps, the input that reaches
# the services, the present schedule.
file(GLOB vlorp_window_sources CONFIGURE_DEPENDS ${vlorp_source_dir}/platform/window/*.cpp)
add_library(vlorp_window STATIC ${vlorp_window_sources})
target_link_libraries(vlorp_window PUBLIC vlorp_core)
# The smoothing mixes whole rows at once only where the compiler may vectorise its loops.
set_source_files_properties(${vlorp_source_dir}/platform/window/picture_smoothing.cpp
    PROPERTIES COMPILE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-O3>")

# The host core: platform/host.h over the backend operations that the window's and the
# page's hosts each define. Linked straight into each program of a host, beside it.
file(GLOB vlorp_host_core_sources CONFIGURE_DEPENDS
    ${vlorp_source_dir}/platform/window/host_core/*.cpp)
add_library(vlorp_host_core OBJECT ${vlorp_host_core_sources})
target_link_libraries(vlorp_host_core PUBLIC vlorp_window)
