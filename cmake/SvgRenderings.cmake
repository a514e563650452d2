# suite_svg_renderings(<target> <resource path> <picture.svg> <width> <height> [...])
#
# Where Qt has no SVG module (Windows builds), each picture is drawn at build time, by the host's
# svg_png, at twice the largest size it is shown at, and compiled into <target> as the resource
# ":/<resource path>.png", which common/SvgPictureDrawn.cpp reads in place of the SVG.
# With the SVG module there is nothing to do.
function(suite_svg_renderings target)
  if(TARGET Qt6::Svg)
    return()
  endif()
  set(args ${ARGN})
  set(files)
  while(args)
    list(POP_FRONT args rpath svg w h)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/svg-png/${rpath}.png)
    add_custom_command(OUTPUT ${out}
      COMMAND svg_png ${svg} ${out} ${w} ${h}
      DEPENDS svg_png ${svg}
      COMMENT "Drawing ${rpath} as PNG"
      VERBATIM)
    set_source_files_properties(${out} PROPERTIES QT_RESOURCE_ALIAS ${rpath}.png)
    list(APPEND files ${out})
  endwhile()
  string(MAKE_C_IDENTIFIER "${target}_svg_png_${CMAKE_CURRENT_SOURCE_DIR}" name)
  qt_add_resources(${target} ${name} PREFIX / FILES ${files})
endfunction()

# suite_icon_pngs(<out-var> <svg> <comment> <size>...): an icon drawn at each size at build time
# (icon_png) into icon/<size>.png of the current build folder, each named icon/<size>.png in a
# resource; <out-var> gets the files.
function(suite_icon_pngs out svg comment)
  set(pngs)
  foreach(side ${ARGN})
    set(f ${CMAKE_CURRENT_BINARY_DIR}/icon/${side}.png)
    set_source_files_properties(${f} PROPERTIES QT_RESOURCE_ALIAS icon/${side}.png)
    list(APPEND pngs ${f})
  endforeach()
  add_custom_command(
    OUTPUT ${pngs}
    COMMAND icon_png ${svg} ${CMAKE_CURRENT_BINARY_DIR}/icon ${ARGN}
    DEPENDS icon_png ${svg}
    COMMENT "${comment}"
    VERBATIM)
  set(${out} ${pngs} PARENT_SCOPE)
endfunction()
