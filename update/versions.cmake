# Releases side by side: the version folders, the pointer file and its switch, the start
# counter, the signed manifest and the updater's install steps.

# varnik_versions: layout, launch state, the file steps over versions/ and update.log (what
# the launcher needs; standard C++ over platform/ and the POSIX file calls).
add_library(varnik_versions STATIC
  ${CMAKE_CURRENT_LIST_DIR}/release_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launch_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/manifest_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/release_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trial_limit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/version_folders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_tidy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update_failure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kill_point.cpp)
target_include_directories(varnik_versions PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(varnik_versions PUBLIC varnik_update_folder)
varnik_warnings(varnik_versions)

# varnik_release_install: the signed manifest, the check and install of a staged version, and
# the processes the updater and the companion start for it.
add_library(varnik_release_install STATIC
  ${CMAKE_CURRENT_LIST_DIR}/release_manifest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/install_version.cpp
  ${CMAKE_CURRENT_LIST_DIR}/release_launcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stage_version.cpp
  ${CMAKE_CURRENT_LIST_DIR}/version_trial.cpp)
target_link_libraries(varnik_release_install PUBLIC varnik_versions varnik_answer)
varnik_warnings(varnik_release_install)
