# Installing one program of the suite:
#
#   suite_install_program(<target> NAME <name> ID <rdns id> COMMAND <command> ICON <svg>
#                         [DESKTOP <desktop.in>] [METAINFO <metainfo.xml>])
#
# lays it out as a distribution expects: the executable in lib/<name>/, a command bin/<command>
# (a relative link to it, so it keeps working after an upgrade and under any prefix), the icon
# as hicolor/scalable/apps/<id>.svg and, when given, the launcher share/applications/<id>.desktop
# and the AppStream file share/metainfo/<id>.metainfo.xml (the id is the reverse-domain name
# that desktops and software centres know the program by). In the launcher template
# @SUITE_EXEC@ becomes the installed command and @SUITE_ICON@ the icon's name. The caller
# installs the program's data into share/<name>/.
function(suite_install_program target)
  cmake_parse_arguments(P "" "NAME;ID;COMMAND;ICON;DESKTOP;METAINFO" "" ${ARGN})
  if(NOT P_NAME OR NOT P_ID OR NOT P_COMMAND OR NOT P_ICON)
    message(FATAL_ERROR "suite_install_program(${target}): NAME, ID, COMMAND and ICON are required")
  endif()
  get_target_property(exe ${target} OUTPUT_NAME)
  if(NOT exe)
    set(exe ${target})
  endif()
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/install-${P_NAME})

  install(TARGETS ${target} RUNTIME DESTINATION lib/${P_NAME})
  suite_install_link(bin/${P_COMMAND} ../lib/${P_NAME}/${exe})
  install(FILES ${P_ICON} DESTINATION share/icons/hicolor/scalable/apps RENAME ${P_ID}.svg)

  if(P_DESKTOP)
    # The prefix is known only when installing (cmake --install --prefix), so the launcher is
    # written then.
    install(CODE "
      set(SUITE_EXEC \"\${CMAKE_INSTALL_PREFIX}/bin/${P_COMMAND}\")
      set(SUITE_ICON \"${P_ID}\")
      configure_file(\"${P_DESKTOP}\" \"${stage}/${P_ID}.desktop\" @ONLY)
      file(INSTALL \"${stage}/${P_ID}.desktop\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
    ")
  endif()
  if(P_METAINFO)
    install(FILES ${P_METAINFO} DESTINATION share/metainfo RENAME ${P_ID}.metainfo.xml)
  endif()
endfunction()

# suite_install_link(<path under the prefix> <relative target>)
# A symbolic link made in the build tree and installed as a link.
function(suite_install_link path target)
  get_filename_component(dir ${path} DIRECTORY)
  set(link ${CMAKE_CURRENT_BINARY_DIR}/install-links/${path})
  get_filename_component(linkdir ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${linkdir})
  file(CREATE_LINK ${target} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION ${dir})
endfunction()
