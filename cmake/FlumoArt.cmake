# Build steps for pictures made by tools/artgen from the art lists and SVG
# sources under data/. Included by data/CMakeLists.txt, so every data area
# can use them.

# _flumo_art_list_files(LIST out-var): the SVG and stylesheet files a list
# names, so that editing a drawing remakes what uses it; editing the list
# itself reconfigures.
function(_flumo_art_list_files list out_var)
  get_filename_component(base ${list} DIRECTORY)
  file(STRINGS ${list} lines)
  set(files "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" tokens "${line}")
    list(LENGTH tokens count)
    if(count LESS 3)
      continue()
    endif()
    list(GET tokens 2 source)
    if(NOT source MATCHES "^@")
      get_filename_component(abs ${source} ABSOLUTE BASE_DIR ${base})
      list(APPEND files ${abs})
    endif()
    foreach(token IN LISTS tokens)
      if(token MATCHES "^style=(.+)$")
        get_filename_component(abs ${CMAKE_MATCH_1} ABSOLUTE BASE_DIR ${base})
        list(APPEND files ${abs})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES files)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()

# flumo_art_atlas(NAME target LIST list PNG path XML path [GUTTER g] [MAX_SIDE n])
# Packs every picture of the list into one atlas page Resources/<PNG> with
# its description Resources/<XML> (ids = the list's names).
function(flumo_art_atlas)
  cmake_parse_arguments(ARG "" "NAME;LIST;PNG;XML;GUTTER;MAX_SIDE" "" ${ARGN})
  if(NOT ARG_GUTTER)
    set(ARG_GUTTER 2)
  endif()
  if(NOT ARG_MAX_SIDE)
    set(ARG_MAX_SIDE 4096)
  endif()
  get_filename_component(list ${ARG_LIST} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  _flumo_art_list_files(${list} sources)
  set(png ${FLUMO_RESOURCES_DIR}/${ARG_PNG})
  set(xml ${FLUMO_RESOURCES_DIR}/${ARG_XML})
  add_custom_command(OUTPUT ${png} ${xml}
    COMMAND artgen atlas --list ${list} --png ${png} --xml ${xml} --gutter ${ARG_GUTTER} --max-side ${ARG_MAX_SIDE}
    DEPENDS artgen ${list} ${sources}
    COMMENT "Art atlas: ${ARG_PNG}" VERBATIM)
  add_custom_target(${ARG_NAME} DEPENDS ${png} ${xml})
  add_dependencies(resources ${ARG_NAME})
endfunction()

# flumo_art_pngs(NAME target LIST list DEST folder)
# Renders every picture of the list to the plain PNG Resources/<DEST>/<name>
# (the list's names are file names such as "coin.png").
function(flumo_art_pngs)
  cmake_parse_arguments(ARG "" "NAME;LIST;DEST" "" ${ARGN})
  get_filename_component(list ${ARG_LIST} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  _flumo_art_list_files(${list} sources)
  file(STRINGS ${list} lines)
  set(outputs "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "")
      string(REGEX REPLACE "[ \t]+" ";" tokens "${line}")
      list(GET tokens 0 name)
      list(APPEND outputs ${FLUMO_RESOURCES_DIR}/${ARG_DEST}/${name})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND artgen pngs --list ${list} --out-dir ${FLUMO_RESOURCES_DIR}/${ARG_DEST}
    DEPENDS artgen ${list} ${sources}
    COMMENT "Art pictures: ${ARG_DEST}" VERBATIM)
  add_custom_target(${ARG_NAME} DEPENDS ${outputs})
  add_dependencies(resources ${ARG_NAME})
endfunction()

# flumo_art_png(NAME target SVG file OUT path [SIZE WxH] [STYLE file.css])
# One SVG rendered to the plain PNG Resources/<OUT>.
function(flumo_art_png)
  cmake_parse_arguments(ARG "" "NAME;SVG;OUT;SIZE;STYLE" "" ${ARGN})
  get_filename_component(svg ${ARG_SVG} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(out ${FLUMO_RESOURCES_DIR}/${ARG_OUT})
  set(extra "")
  set(deps ${svg})
  if(ARG_SIZE)
    list(APPEND extra --size ${ARG_SIZE})
  endif()
  if(ARG_STYLE)
    get_filename_component(style ${ARG_STYLE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND extra --style ${style})
    list(APPEND deps ${style})
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND artgen png --svg ${svg} --out ${out} ${extra}
    DEPENDS artgen ${deps}
    COMMENT "Art picture: ${ARG_OUT}" VERBATIM)
  add_custom_target(${ARG_NAME} DEPENDS ${out})
  add_dependencies(resources ${ARG_NAME})
endfunction()
