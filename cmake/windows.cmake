# The Windows build: Morivo.exe and the GUI tests (mingw-w64, run under Wine on Linux).
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)
add_link_options(-static -static-libgcc -static-libstdc++)

file(GLOB win32_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/win32/*.cpp)
file(GLOB app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/*/ui/*.cpp)
list(FILTER app_sources EXCLUDE REGEX "/app/main\\.cpp$")

add_library(morivo_win32 STATIC ${win32_sources} ${app_sources})
target_include_directories(morivo_win32 PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(morivo_win32 PRIVATE ${MORIVO_WARNINGS})
target_link_libraries(morivo_win32 PUBLIC morivo_core comctl32 gdi32 user32 shell32 ole32 uuid msimg32 comdlg32)

add_executable(Morivo WIN32 ${CMAKE_SOURCE_DIR}/app/main.cpp ${CMAKE_SOURCE_DIR}/resources/morivo.rc)
target_compile_options(Morivo PRIVATE ${MORIVO_WARNINGS})
target_link_options(Morivo PRIVATE -municode)
target_link_libraries(Morivo PRIVATE morivo_win32)
