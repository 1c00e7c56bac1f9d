# Included by bench/CMakeLists.txt in a Windows build: small timing programs run under Wine
# (Google Benchmark has no MinGW build here).

# The floor of bench/startup_windows.sh: an empty window of the main window's size.
add_executable(empty_window WIN32 ${CMAKE_CURRENT_LIST_DIR}/empty_window_win32.cpp)
target_link_libraries(empty_window PRIVATE varnik_look)
target_link_options(empty_window PRIVATE -municode)
set_target_properties(empty_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
varnik_warnings(empty_window)

# Board painting with GDI+: milliseconds per paint (bench/paint_windows.sh).
add_executable(paint_bench ${CMAKE_CURRENT_LIST_DIR}/paint_bench_win32.cpp)
target_link_libraries(paint_bench PRIVATE varnik_win_paint varnik_game)
set_target_properties(paint_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
varnik_warnings(paint_bench)
