# Included by win/CMakeLists.txt.
# varnik_win_paint: the GDI+ session, the painter of the look's scenes, the built-in PNG images
# and the UTF-8/UTF-16 conversion. The images are RCDATA resources (win/resources.rc), compiled
# into each program that links this library: a resource object in a static library would be
# dropped by the linker, since nothing refers to it by a symbol.
enable_language(RC)
add_library(varnik_win_paint STATIC
  ${CMAKE_CURRENT_LIST_DIR}/gdiplus_session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/images.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wide_text.cpp)
target_sources(varnik_win_paint INTERFACE ${CMAKE_CURRENT_LIST_DIR}/resources.rc)
target_include_directories(varnik_win_paint PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(varnik_win_paint PUBLIC varnik_look gdiplus gdi32 shlwapi ole32)
varnik_warnings(varnik_win_paint)
# The images' files are read by the resource compiler; rebuild when they change.
file(GLOB varnik_shell_pngs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/resources/*.png)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/resources.rc PROPERTIES
                            OBJECT_DEPENDS "${varnik_shell_pngs}")
