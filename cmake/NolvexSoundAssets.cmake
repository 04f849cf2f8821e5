# The bundled sounds (the ambient recordings, the two calm renders and the interface sounds) are
# made at build time, never committed: write_sound_asset renders each one's WAV from fixed seeds
# with the synthesis in utils/sound/, lame encodes the recordings that ship as MP3 (22050 Hz
# mono), and the files are compiled into the application library as the Qt resources
# ":/assets/audio/…" and ":/assets/sfx/…". Each sound is a build step of its own, so they run in
# parallel with the compilation of the rest; rcc's big-resource mode writes the bytes straight
# into an object file instead of a C++ file the compiler would have to read.
find_program(NOLVEX_LAME_PROGRAM lame)
if(NOT NOLVEX_LAME_PROGRAM)
  message(FATAL_ERROR "Missing lame: install the Debian package lame (make run and make test do)")
endif()

set(NOLVEX_APP_SOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
add_subdirectory("${CMAKE_SOURCE_DIR}/tools/sound" "${CMAKE_CURRENT_BINARY_DIR}/sound_generator")

# The list of sounds is read from the table in BundledSounds.cpp, so the two never disagree.
set(nolvex_sound_table "${CMAKE_CURRENT_SOURCE_DIR}/utils/sound/bundled/BundledSounds.cpp")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${nolvex_sound_table}")
file(STRINGS "${nolvex_sound_table}" nolvex_sound_rows REGEX "^ *\\{\"(audio|sfx)/[^\"]+\"")
set(nolvex_sound_root "${CMAKE_CURRENT_BINARY_DIR}/generated/sound")
# The WAV files the MP3 files are encoded from stay here for the tests to read.
set(NOLVEX_SOUND_SOURCE_DIR "${nolvex_sound_root}/sources" CACHE INTERNAL "")
file(MAKE_DIRECTORY "${nolvex_sound_root}/assets/audio" "${nolvex_sound_root}/assets/sfx"
                    "${nolvex_sound_root}/sources/audio")
set(nolvex_sound_files "")
set(nolvex_sound_qrc_entries "")
foreach(row IN LISTS nolvex_sound_rows)
  string(REGEX MATCH "\"([^\"]+)\"" _ "${row}")
  set(asset "${CMAKE_MATCH_1}")
  set(output "${nolvex_sound_root}/assets/${asset}")
  if(asset MATCHES "\\.mp3$")
    string(REGEX REPLACE "\\.mp3$" ".wav" source "${nolvex_sound_root}/sources/${asset}")
    add_custom_command(OUTPUT "${output}" "${source}"
      COMMAND write_sound_asset "${asset}" "${source}"
      COMMAND "${NOLVEX_LAME_PROGRAM}" --quiet -m m -b 64 --resample 22.05 "${source}" "${output}"
      DEPENDS write_sound_asset
      COMMENT "Making ${asset}"
      VERBATIM)
  else()
    add_custom_command(OUTPUT "${output}"
      COMMAND write_sound_asset "${asset}" "${output}"
      DEPENDS write_sound_asset
      COMMENT "Making ${asset}"
      VERBATIM)
  endif()
  list(APPEND nolvex_sound_files "${output}")
  string(APPEND nolvex_sound_qrc_entries "    <file>assets/${asset}</file>\n")
endforeach()
file(CONFIGURE OUTPUT "${nolvex_sound_root}/sounds.qrc" CONTENT
"<!DOCTYPE RCC>
<RCC version=\"1.0\">
  <qresource prefix=\"/\">
${nolvex_sound_qrc_entries}  </qresource>
</RCC>
")
# One target that makes every sound, so the tests and the timing of the step can ask for it.
add_custom_target(nolvex_sound_assets DEPENDS ${nolvex_sound_files})
qt_add_big_resources(nolvex_sound_objects "${nolvex_sound_root}/sounds.qrc" OPTIONS --no-compress)
target_sources(nolvex_app PRIVATE ${nolvex_sound_objects})
