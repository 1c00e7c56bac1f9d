# The update's tests that need only platform/, for the Windows build (run under Wine).
varnik_add_test(update_offer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/offer_test.cpp
  LIBS varnik_answer varnik_online_protocol varnik_platform)
varnik_add_test(update_release_manifest_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/release_manifest_test.cpp
  LIBS varnik_release_install varnik_platform)
varnik_add_test(update_bounded_extract_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/bounded_extract_test.cpp
  LIBS varnik_archive varnik_platform)
varnik_add_test(update_answer_keys_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/answer_keys_test.cpp LIBS varnik_answer)
# Also built by tests/update/CMakeLists.txt where that file is read on Windows too.
if(NOT TARGET update_launch_state_test)
  varnik_add_test(update_launch_state_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/launch_state_test.cpp
    LIBS varnik_versions)
endif()
if(NOT TARGET update_start_tidy_test)
  varnik_add_test(update_start_tidy_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/start_tidy_test.cpp
    LIBS varnik_versions varnik_platform)
endif()
