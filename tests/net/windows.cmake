# The answer, extraction, signature, machine id and temp folder tests, for the Windows build
# (run under Wine): they need only platform/ and update/.
varnik_add_test(net_answer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/answer_test.cpp LIBS varnik_update)
varnik_add_test(net_release_signature_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/release_signature_test.cpp
  LIBS varnik_update varnik_platform)
varnik_add_test(net_archive_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/archive_test.cpp LIBS varnik_update varnik_platform)
varnik_add_test(net_machine_id_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/machine_id_test.cpp LIBS varnik_update)
varnik_add_test(net_temp_folder_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/temp_folder_test.cpp LIBS varnik_platform)
