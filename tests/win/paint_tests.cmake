# Included by tests/win/CMakeLists.txt: the painter's and the images' tests.
varnik_add_test(paint_scene_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/paint_scene_test.cpp
                LIBS varnik_win_paint)
varnik_add_test(paint_images_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/paint_images_test.cpp
                LIBS varnik_win_paint)
varnik_add_test(update_window_web_page_test
                SOURCES ${CMAKE_CURRENT_LIST_DIR}/update_window_web_page_test.cpp
                LIBS varnik_win_update)
# The update window needs the online part (the companion's process and the update's course).
if(VARNIK_ONLINE)
  add_executable(update_window_fake_companion
                 ${CMAKE_CURRENT_LIST_DIR}/update_window_fake_companion.cpp)
  set_target_properties(update_window_fake_companion PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                                ${CMAKE_BINARY_DIR}/tests)
  varnik_warnings(update_window_fake_companion)
  varnik_add_test(update_window_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/update_window_test.cpp
                  LIBS varnik_win_update)
  add_dependencies(update_window_test update_window_fake_companion)
endif()
