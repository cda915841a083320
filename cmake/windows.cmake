# The Windows build: Morivo.exe and the GUI tests (mingw-w64, run under Wine on Linux).
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)
add_link_options(-static -static-libgcc -static-libstdc++)
# -O2 as in the native build: at -O3 GCC 12 reports false -Wrestrict errors inside
# libstdc++'s string code. (Read at generate time, so it reaches the core libraries too.)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Warnings as errors for C++ only: windres takes no -W options.
set(MORIVO_CXX_WARNINGS $<$<COMPILE_LANGUAGE:CXX>:${MORIVO_WARNINGS}>)

# libpng (built for mingw by scripts/setup.sh) and zlib: the program decodes its stone
# and mark images with it, the GUI tests write their screenshots.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)

file(GLOB win32_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/win32/*.cpp)
file(GLOB app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*/*.cpp
                                        ${CMAKE_SOURCE_DIR}/*/ui/*.cpp)
list(FILTER app_sources EXCLUDE REGEX "/app/main\\.cpp$")

add_library(morivo_win32 STATIC ${win32_sources} ${app_sources})
target_include_directories(morivo_win32 PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(morivo_win32 PRIVATE ${MORIVO_CXX_WARNINGS})
target_link_libraries(morivo_win32 PUBLIC morivo_core comctl32 gdi32 user32 shell32 ole32 uuid msimg32 comdlg32 winspool
                      PNG::PNG ZLIB::ZLIB)

# Board, stone and mark images, cursors and button images are drawn at build time by
# the program's own generator, built for the build machine (it needs the host's libpng).
find_program(MORIVO_HOST_CXX NAMES g++ c++ REQUIRED)
set(MORIVO_IMAGE_DIR ${CMAKE_BINARY_DIR}/images)
set(MORIVO_IMAGE_TOOL ${CMAKE_BINARY_DIR}/tools/make_images)
set(MORIVO_IMAGE_FILES board19.bmp board13.bmp board19_large.bmp board13_large.bmp
    stone_white.png stone_black.png stone_white_large.png stone_black_large.png
    last_move_square.png last_move_circle.png mail_mark.png
    button_pause.bmp button_play.bmp button_stop.bmp
    cursor_black.cur cursor_white.cur cursor_black_large.cur cursor_white_large.cur
    cursor_black_hint.cur cursor_white_hint.cur cursor_black_hint_large.cur cursor_white_hint_large.cur)
list(TRANSFORM MORIVO_IMAGE_FILES PREPEND ${MORIVO_IMAGE_DIR}/ OUTPUT_VARIABLE MORIVO_IMAGES)
set(MORIVO_IMAGE_SOURCES ${CMAKE_SOURCE_DIR}/resources/images/make_images.cpp ${CMAKE_SOURCE_DIR}/board/board_geometry.cpp)
add_custom_command(
    OUTPUT ${MORIVO_IMAGES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MORIVO_IMAGE_DIR} ${CMAKE_BINARY_DIR}/tools
    COMMAND ${MORIVO_HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR} ${MORIVO_IMAGE_SOURCES} -lpng -lz
            -o ${MORIVO_IMAGE_TOOL}
    COMMAND ${MORIVO_IMAGE_TOOL} ${MORIVO_IMAGE_DIR}
    DEPENDS ${MORIVO_IMAGE_SOURCES} ${CMAKE_SOURCE_DIR}/board/board_geometry.h
    COMMENT "Drawing the board images"
    VERBATIM)
# The move list's icons, from their own generator.
set(MORIVO_LIST_ICON_FILES list_black_move.ico list_white_move.ico list_variation.ico list_circle.ico
    list_square.ico list_triangle.ico list_cross.ico list_letter.ico)
list(TRANSFORM MORIVO_LIST_ICON_FILES PREPEND ${MORIVO_IMAGE_DIR}/ OUTPUT_VARIABLE MORIVO_LIST_ICONS)
add_custom_command(
    OUTPUT ${MORIVO_LIST_ICONS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MORIVO_IMAGE_DIR} ${CMAKE_BINARY_DIR}/tools
    COMMAND ${MORIVO_HOST_CXX} -std=c++20 -O2 ${CMAKE_SOURCE_DIR}/resources/icons/make_list_icons.cpp
            -o ${CMAKE_BINARY_DIR}/tools/make_list_icons
    COMMAND ${CMAKE_BINARY_DIR}/tools/make_list_icons ${MORIVO_IMAGE_DIR}
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/icons/make_list_icons.cpp
    COMMENT "Drawing the move list's icons"
    VERBATIM)
list(APPEND MORIVO_IMAGES ${MORIVO_LIST_ICONS})
add_custom_target(morivo_images DEPENDS ${MORIVO_IMAGES})

set(MORIVO_RC ${CMAKE_SOURCE_DIR}/resources/morivo.rc)
file(GLOB MORIVO_RC_PARTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/strings/*.inc
     ${CMAKE_SOURCE_DIR}/resources/ids/*.h ${CMAKE_SOURCE_DIR}/resources/rc/*.rc)
set_property(SOURCE ${MORIVO_RC} APPEND PROPERTY OBJECT_DEPENDS ${MORIVO_RC_PARTS}
    ${CMAKE_SOURCE_DIR}/resources/strings.inc ${CMAKE_SOURCE_DIR}/resources/resource.h
    ${CMAKE_SOURCE_DIR}/resources/morivo.manifest
    ${CMAKE_SOURCE_DIR}/resources/icons/morivo_large.ico ${CMAKE_SOURCE_DIR}/resources/icons/morivo_small.ico
    ${MORIVO_IMAGES})

# The other bar pictures come from a generator of their own, built and run for the host too.
set(MORIVO_BAR_IMAGES ${CMAKE_BINARY_DIR}/generated/bar_images)
add_custom_command(OUTPUT ${MORIVO_BAR_IMAGES}/bar_images.rc
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MORIVO_BAR_IMAGES}
    COMMAND ${MORIVO_HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR}
            ${CMAKE_SOURCE_DIR}/resources/bitmaps/make_bar_images.cpp ${CMAKE_SOURCE_DIR}/shell/button_tables.cpp
            -o ${CMAKE_BINARY_DIR}/generated/make_bar_images
    COMMAND ${CMAKE_BINARY_DIR}/generated/make_bar_images ${MORIVO_BAR_IMAGES}
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/bitmaps/make_bar_images.cpp ${CMAKE_SOURCE_DIR}/shell/button_tables.cpp
            ${CMAKE_SOURCE_DIR}/shell/button_tables.h
    COMMENT "Drawing the bar pictures")
add_custom_target(morivo_bar_images DEPENDS ${MORIVO_BAR_IMAGES}/bar_images.rc)
set_property(SOURCE ${MORIVO_RC} APPEND PROPERTY OBJECT_DEPENDS ${MORIVO_BAR_IMAGES}/bar_images.rc)

add_executable(Morivo WIN32 ${CMAKE_SOURCE_DIR}/app/main.cpp ${MORIVO_RC})
target_include_directories(Morivo PRIVATE ${CMAKE_SOURCE_DIR}/resources ${MORIVO_IMAGE_DIR} ${MORIVO_BAR_IMAGES})
add_dependencies(Morivo morivo_images morivo_bar_images)
target_compile_options(Morivo PRIVATE ${MORIVO_CXX_WARNINGS})
target_link_options(Morivo PRIVATE -municode)
target_link_libraries(Morivo PRIVATE morivo_win32)
# The sample records go beside Morivo.exe, where command 32942 looks for them.
file(GLOB MORIVO_BUNDLE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/bundle/*.sgf)
add_custom_command(TARGET Morivo POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:Morivo>/BundleFiles
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MORIVO_BUNDLE_FILES} $<TARGET_FILE_DIR:Morivo>/BundleFiles
    VERBATIM)

# GUI tests: a console GoogleTest exe with the program's own resources, run under Wine.
# GoogleTest from source when cross-compiling (Debian's googletest); on Windows itself
# from the installed package (MSYS2).
if(EXISTS /usr/src/googletest/CMakeLists.txt)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
    find_package(GTest REQUIRED)
endif()

file(GLOB gui_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/gui/*.cpp)
add_executable(morivo_gui_tests ${gui_test_sources} ${MORIVO_RC})
target_include_directories(morivo_gui_tests PRIVATE ${CMAKE_SOURCE_DIR}/resources ${CMAKE_SOURCE_DIR}/tests
                           ${MORIVO_IMAGE_DIR} ${MORIVO_BAR_IMAGES})
add_dependencies(morivo_gui_tests morivo_images morivo_bar_images)
target_compile_options(morivo_gui_tests PRIVATE ${MORIVO_CXX_WARNINGS})
target_link_libraries(morivo_gui_tests PRIVATE morivo_win32 GTest::gtest PNG::PNG ZLIB::ZLIB)
# One test starts Morivo.exe itself and checks how it ends.
add_dependencies(morivo_gui_tests Morivo)

# The help contents: the UTF-8 source scrambled into HelpContents.dat beside Morivo.exe,
# by a small tool built for the build machine.
set(MORIVO_HELP_SOURCE ${CMAKE_SOURCE_DIR}/resources/help/help_contents.txt)
set(MORIVO_HELP_TOOL_SOURCES ${CMAKE_SOURCE_DIR}/resources/help/make_help_contents.cpp
    ${CMAKE_SOURCE_DIR}/shell/help_pack.cpp ${CMAKE_SOURCE_DIR}/shell/help_scramble.cpp
    ${CMAKE_SOURCE_DIR}/platform/utf.cpp)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/HelpContents.dat
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tools
    COMMAND ${MORIVO_HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR} ${MORIVO_HELP_TOOL_SOURCES}
            -o ${CMAKE_BINARY_DIR}/tools/make_help_contents
    COMMAND ${CMAKE_BINARY_DIR}/tools/make_help_contents ${MORIVO_HELP_SOURCE} ${CMAKE_BINARY_DIR}/HelpContents.dat
    DEPENDS ${MORIVO_HELP_SOURCE} ${MORIVO_HELP_TOOL_SOURCES}
    COMMENT "Scrambling the help contents"
    VERBATIM)
add_custom_target(morivo_help_contents ALL DEPENDS ${CMAKE_BINARY_DIR}/HelpContents.dat)
add_dependencies(Morivo morivo_help_contents)

# MorivoEnglish.dll: the English resource library, written from the program's own
# resource scripts (resources/english/make_english_rc.cpp) with the English texts of
# resources/english/, and LanguageList.txt naming it, both beside Morivo.exe.
set(MORIVO_ENGLISH_DIR ${CMAKE_BINARY_DIR}/generated/english)
file(GLOB MORIVO_RC_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/rc/*.rc)
set(MORIVO_ENGLISH_TABLE ${CMAKE_SOURCE_DIR}/resources/english/dialog_texts.txt)
add_custom_command(
    OUTPUT ${MORIVO_ENGLISH_DIR}/morivo_en.rc
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MORIVO_ENGLISH_DIR} ${CMAKE_BINARY_DIR}/tools
    COMMAND ${MORIVO_HOST_CXX} -std=c++20 -O2 ${CMAKE_SOURCE_DIR}/resources/english/make_english_rc.cpp
            -o ${CMAKE_BINARY_DIR}/tools/make_english_rc
    COMMAND ${CMAKE_BINARY_DIR}/tools/make_english_rc ${MORIVO_ENGLISH_TABLE} ${MORIVO_ENGLISH_DIR}
            ${CMAKE_SOURCE_DIR}/resources/morivo.rc ${MORIVO_RC_SCRIPTS}
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/english/make_english_rc.cpp ${MORIVO_ENGLISH_TABLE}
            ${CMAKE_SOURCE_DIR}/resources/morivo.rc ${MORIVO_RC_SCRIPTS}
    COMMENT "Writing the English resource scripts"
    VERBATIM)
add_library(MorivoEnglish SHARED ${CMAKE_SOURCE_DIR}/resources/english/language_library.cpp
            ${MORIVO_ENGLISH_DIR}/morivo_en.rc)
set_target_properties(MorivoEnglish PROPERTIES PREFIX "" OUTPUT_NAME MorivoEnglish)
target_include_directories(MorivoEnglish PRIVATE ${CMAKE_SOURCE_DIR}/resources ${MORIVO_IMAGE_DIR} ${MORIVO_BAR_IMAGES})
target_compile_options(MorivoEnglish PRIVATE ${MORIVO_CXX_WARNINGS})
set_property(SOURCE ${MORIVO_ENGLISH_DIR}/morivo_en.rc APPEND PROPERTY OBJECT_DEPENDS ${MORIVO_RC_PARTS}
    ${CMAKE_SOURCE_DIR}/resources/english/strings_en.inc ${CMAKE_SOURCE_DIR}/resources/resource.h ${MORIVO_IMAGES}
    ${MORIVO_BAR_IMAGES}/bar_images.rc)
add_dependencies(MorivoEnglish morivo_images morivo_bar_images)
add_custom_command(TARGET MorivoEnglish POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/resources/english/LanguageList.txt
            $<TARGET_FILE_DIR:MorivoEnglish>/LanguageList.txt
    VERBATIM)
add_dependencies(Morivo MorivoEnglish)
add_dependencies(morivo_gui_tests MorivoEnglish)

# The help window's button pictures, drawn at build time beside the board images.
set(MORIVO_HELP_BUTTONS ${MORIVO_IMAGE_DIR}/help_next.bmp ${MORIVO_IMAGE_DIR}/help_previous.bmp
    ${MORIVO_IMAGE_DIR}/help_history_back.bmp ${MORIVO_IMAGE_DIR}/help_history_forward.bmp)
add_custom_command(
    OUTPUT ${MORIVO_HELP_BUTTONS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MORIVO_IMAGE_DIR} ${CMAKE_BINARY_DIR}/tools
    COMMAND ${MORIVO_HOST_CXX} -std=c++20 -O2 ${CMAKE_SOURCE_DIR}/resources/help/make_help_buttons.cpp
            -o ${CMAKE_BINARY_DIR}/tools/make_help_buttons
    COMMAND ${CMAKE_BINARY_DIR}/tools/make_help_buttons ${MORIVO_IMAGE_DIR}
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/help/make_help_buttons.cpp
    COMMENT "Drawing the help buttons"
    VERBATIM)
add_custom_target(morivo_help_buttons DEPENDS ${MORIVO_HELP_BUTTONS})
set_property(SOURCE ${MORIVO_RC} ${MORIVO_ENGLISH_DIR}/morivo_en.rc APPEND PROPERTY OBJECT_DEPENDS ${MORIVO_HELP_BUTTONS})
add_dependencies(Morivo morivo_help_buttons)
add_dependencies(morivo_gui_tests morivo_help_buttons)
add_dependencies(MorivoEnglish morivo_help_buttons)
