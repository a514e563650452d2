# Windows resources of one executable of the suite:
#
#   suite_windows_resources(<target> ICON <ico> DESCRIPTION <text> [CONSOLE])
#
# gives it the icon (as IDI_ICON1, which Qt puts on every window that has none of its own), a
# version resource (the project's version, DESCRIPTION as the file description that Explorer and
# the Task Manager show; it may be Arabic) and the manifest cmake/windows/app.manifest. A GUI
# program becomes a Windows-subsystem executable, so no console opens beside it; CONSOLE keeps a
# command-line tool on the console subsystem. Elsewhere than on Windows it does nothing.
set(SUITE_WINDOWS_DIR ${CMAKE_CURRENT_LIST_DIR}/windows)

function(suite_windows_resources target)
  cmake_parse_arguments(R "CONSOLE" "ICON;DESCRIPTION" "" ${ARGN})
  if(NOT R_ICON OR NOT R_DESCRIPTION)
    message(FATAL_ERROR "suite_windows_resources(${target}): ICON and DESCRIPTION are required")
  endif()
  if(NOT WIN32)
    return()
  endif()

  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  # FILEVERSION takes four numbers; a resource compiler reads a leading 0 as octal, so 3.07 is
  # written 3,7,0,0 there and stays "3.07" in the strings.
  set(numbers)
  foreach(part MAJOR MINOR PATCH TWEAK)
    set(n "${PROJECT_VERSION_${part}}")
    if(n STREQUAL "")
      set(n 0)
    endif()
    string(REGEX REPLACE "^0+([0-9])" "\\1" n "${n}")
    list(APPEND numbers ${n})
  endforeach()
  list(JOIN numbers "," SUITE_RC_VERSION_COMMAS)

  # A quote or backslash would end or escape the resource string early.
  string(REPLACE "\\" "\\\\" SUITE_RC_DESCRIPTION "${R_DESCRIPTION}")
  string(REPLACE "\"" "\"\"" SUITE_RC_DESCRIPTION "${SUITE_RC_DESCRIPTION}")
  get_filename_component(icon "${R_ICON}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  set(SUITE_RC_ICON "${icon}")
  set(SUITE_RC_MANIFEST "${SUITE_WINDOWS_DIR}/app.manifest")
  set(SUITE_RC_COMPANY "Arabic desktop suite")
  set(SUITE_RC_PRODUCT "Arabic desktop suite")
  set(SUITE_RC_COPYRIGHT "© Arabic desktop suite developers, GPL-3.0-or-later")
  set(SUITE_RC_INTERNAL "${name}")
  set(SUITE_RC_FILENAME "${name}.exe")

  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
  configure_file(${SUITE_WINDOWS_DIR}/app.rc.in ${rc} @ONLY NEWLINE_STYLE UNIX)
  target_sources(${target} PRIVATE ${rc})
  # The compiler reads the icon and the manifest only through the .rc: name them, so a new
  # icon rebuilds the resource.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${icon};${SUITE_RC_MANIFEST}")
  if(NOT R_CONSOLE)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
endfunction()
