# Embeds graphics/assets/<Name>.png into the program as byte arrays.
#
# Included from the top-level CMakeLists.txt, this file adds a build step that
# writes ${CMAKE_BINARY_DIR}/generated/corvelle_assets.cpp and appends it to
# CORVELLE_GENERATED_SOURCES. The build step runs this same file in script
# mode (cmake -P), so it works unchanged for every cross toolchain: only the
# host's cmake is involved. It re-runs whenever a PNG or this file changes.

# The order here is the order of assets::AllAssets().
set(CORVELLE_ASSET_NAMES
  CheckBoxStrip MessageCloseGlyph SmallTick
  ArrowUp ArrowDown ArrowLeft ArrowRight
  ProgressGlowWhite ProgressGlowCyan ProgressGlowSoft
  GreenDot DropArrow LogoImage
  NavIconFeed NavIconUser NavIconInfo NavIconExit
  CaptionHelp CaptionMenu CaptionMinimize CaptionMaximize CaptionRestore CaptionClose)

if(CMAKE_SCRIPT_MODE_FILE)
  # ---- script mode: cmake -DASSET_DIR=... -DOUTPUT=... -P assets.cmake ----
  if(NOT ASSET_DIR OR NOT OUTPUT)
    message(FATAL_ERROR "assets.cmake: ASSET_DIR and OUTPUT must be set")
  endif()

  # 16 bytes (32 hex digits) per source line.
  string(REPEAT "[0-9a-f]" 32 line_pattern)

  set(body "")
  set(table "")
  set(entries "")
  foreach(name IN LISTS CORVELLE_ASSET_NAMES)
    set(png "${ASSET_DIR}/${name}.png")
    if(NOT EXISTS "${png}")
      message(FATAL_ERROR "assets.cmake: missing ${png}")
    endif()
    file(SIZE "${png}" size)
    if(size EQUAL 0)
      message(FATAL_ERROR "assets.cmake: empty ${png}")
    endif()
    file(READ "${png}" hex HEX)
    string(REGEX REPLACE "(${line_pattern})" "\\1\n" hex "${hex}")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
    string(REGEX REPLACE "\n$" "" hex "${hex}")
    string(REPLACE "\n" "\n    " hex "${hex}")
    string(APPEND body
      "const unsigned char k${name}[${size}] = {\n    ${hex}\n};\n\n")
    string(APPEND table
      "ByteView ${name}() { return ByteView{k${name}, sizeof k${name}}; }\n")
    string(APPEND entries "    {\"${name}\", ByteView{k${name}, sizeof k${name}}},\n")
  endforeach()
  list(LENGTH CORVELLE_ASSET_NAMES asset_count)

  set(text "// Generated at build time from graphics/assets/*.png. Do not edit.\n")
  string(APPEND text "#include \"graphics/assets.h\"\n\n")
  string(APPEND text "namespace corvelle {\nnamespace assets {\nnamespace {\n\n")
  string(APPEND text "${body}")
  string(APPEND text "const NamedAsset kAll[${asset_count}] = {\n${entries}};\n\n")
  string(APPEND text "}  // namespace\n\n${table}\n")
  string(APPEND text "const NamedAsset* AllAssets(std::size_t* count) {\n")
  string(APPEND text "    if (count) *count = sizeof kAll / sizeof kAll[0];\n")
  string(APPEND text "    return kAll;\n}\n\n")
  string(APPEND text "}  // namespace assets\n}  // namespace corvelle\n")

  file(WRITE "${OUTPUT}" "${text}")
  return()
endif()

# ---- configure mode: included from the top-level CMakeLists.txt ----
set(_corvelle_asset_dir ${CMAKE_CURRENT_LIST_DIR}/assets)
set(_corvelle_asset_cpp ${CMAKE_BINARY_DIR}/generated/corvelle_assets.cpp)
set(_corvelle_asset_pngs "")
foreach(name IN LISTS CORVELLE_ASSET_NAMES)
  list(APPEND _corvelle_asset_pngs ${_corvelle_asset_dir}/${name}.png)
endforeach()

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
add_custom_command(
  OUTPUT ${_corvelle_asset_cpp}
  COMMAND ${CMAKE_COMMAND}
          -DASSET_DIR=${_corvelle_asset_dir}
          -DOUTPUT=${_corvelle_asset_cpp}
          -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${_corvelle_asset_pngs} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Embedding PNG assets"
  VERBATIM)
list(APPEND CORVELLE_GENERATED_SOURCES ${_corvelle_asset_cpp})
