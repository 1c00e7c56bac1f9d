# Header-only libraries of the build machine, for a cross build: only their own folder is put
# on the include path (never the host's /usr/include, whose system headers would shadow the
# target's).
set(_varnik_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${_varnik_host_headers})
if(NOT EXISTS ${_varnik_host_headers}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${_varnik_host_headers}/nlohmann SYMBOLIC)
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${_varnik_host_headers})
  set(nlohmann_json_FOUND TRUE)
endif()
