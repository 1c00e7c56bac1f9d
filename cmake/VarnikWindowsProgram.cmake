# varnik_windows_program(<target> DESCRIPTION <text>): gives a Windows program its resources —
# the application icon (packaging/windows/varnik.ico), a version resource from VARNIK_VERSION
# (FileVersion, ProductVersion, ProductName, FileDescription = <text>, OriginalFilename) and the
# manifest (common controls 6, per-monitor DPI awareness, Windows 7 to 11, asInvoker).
# Elsewhere it does nothing, so a target shared with Linux may call it unconditionally.
# <text> is UTF-8 and holds no double quote. Call it after setting the target's OUTPUT_NAME,
# if it has one.
set(VARNIK_WINDOWS_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows)
if(WIN32)
  enable_language(RC)
  # The download is a zip of eight programs, each with the C++ runtime linked in (its stream
  # and locale code alone is about 0.9 MB, 0.32 MB zipped, in every program that uses a stream
  # or std::filesystem). So a Release build optimises for size and lets the linker drop every
  # function and datum no program uses: varnik-solve.exe is 1.22 MB instead of 1.65 MB at -O3
  # (0.45 MB zipped instead of 0.65 MB); its solving is fast either way. Set here rather than
  # in the toolchain so that a build folder configured before takes them too.
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections)
  foreach(language C CXX)
    string(REGEX REPLACE "-O[0-9s]" "-Os" CMAKE_${language}_FLAGS_RELEASE
                         "${CMAKE_${language}_FLAGS_RELEASE}")
  endforeach()
endif()

function(varnik_windows_program target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DESCRIPTION" "")
  if(NOT ARG_DESCRIPTION)
    message(FATAL_ERROR "varnik_windows_program(${target}) needs a DESCRIPTION")
  endif()
  if(NOT WIN32)
    return()
  endif()
  get_filename_component(packaging "${VARNIK_WINDOWS_PACKAGING_DIR}" ABSOLUTE)
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(NOT output_name)
    set(output_name ${target})
  endif()
  # A Windows version has four numbers: 1.7 is 1,7,0,0.
  string(REPLACE "." ";" numbers "${VARNIK_VERSION}")
  list(LENGTH numbers count)
  while(count LESS 4)
    list(APPEND numbers 0)
    math(EXPR count "${count} + 1")
  endwhile()
  list(SUBLIST numbers 0 4 numbers)
  string(REPLACE ";" "," VARNIK_RC_VERSION_COMMAS "${numbers}")
  string(REPLACE ";" "." VARNIK_RC_VERSION "${numbers}")
  set(VARNIK_RC_NAME ${output_name})
  set(VARNIK_RC_FILE ${output_name}.exe)
  set(VARNIK_RC_DESCRIPTION "${ARG_DESCRIPTION}")
  set(VARNIK_RC_ICON ${packaging}/varnik.ico)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
  set(VARNIK_RC_MANIFEST ${dir}/program.manifest)
  configure_file(${packaging}/varnik.manifest.in ${VARNIK_RC_MANIFEST} @ONLY)
  configure_file(${packaging}/program.rc.in ${dir}/program.rc @ONLY)
  target_sources(${target} PRIVATE ${dir}/program.rc)
  # windres reads the icon and the manifest: a change to either rebuilds the resources.
  set_property(SOURCE ${dir}/program.rc APPEND PROPERTY OBJECT_DEPENDS ${VARNIK_RC_ICON}
                                                                        ${VARNIK_RC_MANIFEST})
endfunction()
