# The math renderer draws with Latin Modern Math and its text face, Latin Modern Roman, from
# Debian's fonts-lmodern (GUST Font License). They are copied from the system at configure time
# and compiled into the utils layer as the Qt resources ":/math/latinmodern-math.otf",
# ":/math/lmroman10-regular.otf" and ":/math/lmroman10-bold.otf".
set(NOLVEX_LMODERN_DIR "/usr/share/texmf/fonts/opentype/public" CACHE PATH
    "Folder holding the lm-math and lm font folders of fonts-lmodern")
set(nolvex_math_font_files
  "${NOLVEX_LMODERN_DIR}/lm-math/latinmodern-math.otf"
  "${NOLVEX_LMODERN_DIR}/lm/lmroman10-regular.otf"
  "${NOLVEX_LMODERN_DIR}/lm/lmroman10-bold.otf")
set(nolvex_math_font_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/mathfont")
file(MAKE_DIRECTORY "${nolvex_math_font_dir}")
set(nolvex_math_qrc_entries "")
foreach(font IN LISTS nolvex_math_font_files)
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "Missing ${font}: install the Debian package fonts-lmodern")
  endif()
  get_filename_component(font_name "${font}" NAME)
  configure_file("${font}" "${nolvex_math_font_dir}/${font_name}" COPYONLY)
  string(APPEND nolvex_math_qrc_entries "    <file>${font_name}</file>\n")
endforeach()
file(CONFIGURE OUTPUT "${nolvex_math_font_dir}/mathfont.qrc" CONTENT
"<!DOCTYPE RCC>
<RCC version=\"1.0\">
  <qresource prefix=\"/math\">
${nolvex_math_qrc_entries}  </qresource>
</RCC>
")
target_sources(nolvex_utils PRIVATE "${nolvex_math_font_dir}/mathfont.qrc")
