# The Windows layout: three program folders, each whole by itself (the executable with its
# data, Qt, the compiler's runtime, the Arabic fonts and Qt's Arabic texts beside it), so the
# same folders make the portable zip and the installer (scripts/windows/package.sh):
#
#   cmake --install <build> --component windows --prefix <stage>
#
# gives <stage>/Nudgewell, <stage>/Quran and <stage>/adhkar. windeployqt is not built when Qt is
# cross-built, so what each program loads is named here.

get_filename_component(SUITE_QT_WIN_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)
# The compiler's own runtime, which Qt's DLLs need as well.
set(SUITE_MINGW_RUNTIME)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "The compiler's ${dll} was not found")
  endif()
  list(APPEND SUITE_MINGW_RUNTIME ${found})
endforeach()

# Debian's fonts stand in for the classic Windows names (common/AppSetup.cpp), with their
# licences (SIL Open Font License, in Debian's copyright files).
set(SUITE_WIN_FONTS
  /usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf
  /usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Bold.ttf
  # the Quran searcher's verse view
  /usr/share/fonts/opentype/fonts-hosny-amiri/AmiriQuran.ttf
  /usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf
  /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf)
set(SUITE_WIN_TRANSLATIONS /usr/share/qt6/translations/qtbase_ar.qm)
foreach(f ${SUITE_WIN_FONTS} ${SUITE_WIN_TRANSLATIONS})
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "${f} is missing: scripts/windows/deps.sh installs it")
  endif()
endforeach()

# Each program's icon, drawn from its SVG by the host's icon_png, with a version resource and a
# manifest (cmake/WindowsResources.cmake).
set(SUITE_ICONS)
foreach(pair "nudgewell;${PROJECT_SOURCE_DIR}/reminder/nudgewell.svg" "quran;${PROJECT_SOURCE_DIR}/quran/quran.svg"
        "adhkar;${PROJECT_SOURCE_DIR}/data/adhkar/pictures/book.svg")
  list(GET pair 0 name)
  list(GET pair 1 svg)
  set(ico ${CMAKE_BINARY_DIR}/icons/${name}.ico)
  add_custom_command(OUTPUT ${ico} COMMAND icon_png --ico ${svg} ${ico} DEPENDS icon_png ${svg}
    COMMENT "Drawing ${name}.ico" VERBATIM)
  list(APPEND SUITE_ICONS ${ico})
endforeach()
add_custom_target(suite_icons ALL DEPENDS ${SUITE_ICONS})
set(icons ${CMAKE_BINARY_DIR}/icons)
suite_windows_resources(Nudgewell ICON ${icons}/nudgewell.ico DESCRIPTION "Nudgewell - مذكّر الأذكار")
suite_windows_resources(nudgewell_times ICON ${icons}/nudgewell.ico DESCRIPTION "مواقيت الصلاة من سطر الأوامر" CONSOLE)
suite_windows_resources(Quran ICON ${icons}/quran.ico DESCRIPTION "البحث في القرآن الكريم")
suite_windows_resources(quran-search ICON ${icons}/quran.ico DESCRIPTION "البحث في القرآن الكريم من سطر الأوامر" CONSOLE)
suite_windows_resources(adhkar ICON ${icons}/adhkar.ico DESCRIPTION "الأذكار")
foreach(t Nudgewell nudgewell_times Quran quran-search adhkar)
  add_dependencies(${t} suite_icons)
endforeach()

# suite_windows_program(<folder> TARGETS <targets...> [QT <Qt modules...>] [PLUGINS <plugin paths...>])
function(suite_windows_program folder)
  cmake_parse_arguments(W "" "" "TARGETS;QT;PLUGINS" ${ARGN})
  set(c COMPONENT windows)
  install(TARGETS ${W_TARGETS} RUNTIME DESTINATION ${folder} ${c} LIBRARY DESTINATION ${folder} ${c})
  set(dlls)
  foreach(m Core Gui Widgets ${W_QT})
    list(APPEND dlls ${SUITE_QT_WIN_PREFIX}/bin/Qt6${m}.dll)
  endforeach()
  install(FILES ${dlls} ${SUITE_MINGW_RUNTIME} DESTINATION ${folder} ${c})
  foreach(p platforms/qwindows.dll styles/qwindowsvistastyle.dll ${W_PLUGINS})
    get_filename_component(dir ${p} DIRECTORY)
    install(FILES ${SUITE_QT_WIN_PREFIX}/plugins/${p} DESTINATION ${folder}/${dir} ${c})
  endforeach()
  install(FILES ${SUITE_WIN_FONTS} DESTINATION ${folder}/fonts ${c})
  install(FILES /usr/share/doc/fonts-hosny-amiri/copyright DESTINATION ${folder}/fonts RENAME Amiri-LICENSE.txt ${c})
  install(FILES /usr/share/doc/fonts-noto-core/copyright DESTINATION ${folder}/fonts RENAME Noto-LICENSE.txt ${c})
  install(FILES ${SUITE_WIN_TRANSLATIONS} DESTINATION ${folder}/translations ${c})
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/windows/qt.conf ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${folder} ${c})
endfunction()

suite_windows_program(Nudgewell
  TARGETS Nudgewell nudgewell_times nudgewell_net nudgewell_sound
  QT Sql Network
  PLUGINS sqldrivers/qsqlite.dll tls/qschannelbackend.dll)
set(firstrun option.txt background.txt sc.txt)
list(TRANSFORM firstrun PREPEND ${PROJECT_SOURCE_DIR}/reminder/core/firstrun/)
install(FILES ${firstrun} DESTINATION Nudgewell/nudgewell COMPONENT windows)
install(DIRECTORY DESTINATION Nudgewell/nudgewell/upd COMPONENT windows)
install(FILES ${NUDGEWELL_DIR}/nudgewell.nwd DESTINATION Nudgewell COMPONENT windows)

suite_windows_program(Quran
  TARGETS Quran quran-search
  QT Sql Network
  PLUGINS sqldrivers/qsqlite.dll tls/qschannelbackend.dll)
install(FILES ${QURAN_DIR}/quran.qu DESTINATION Quran COMPONENT windows)

suite_windows_program(adhkar TARGETS adhkar)
