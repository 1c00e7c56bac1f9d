# Included by tests/win/CMakeLists.txt: the painter's and the images' tests.
varnik_add_test(paint_scene_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/paint_scene_test.cpp
                LIBS varnik_win_paint)
varnik_add_test(paint_images_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/paint_images_test.cpp
                LIBS varnik_win_paint)
