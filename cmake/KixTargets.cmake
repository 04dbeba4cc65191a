# Shared helpers for the project's targets: warnings, sanitizers, libraries
# made from folders, and test executables labelled for CTest.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(kix_warnings target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Sanitizers reach every target below the source root (the game, the tools
# that make data, the tests), so sanitized libraries always link.
if(KIX_SANITIZE)
  set(sanitizers ${KIX_SANITIZE})
  # GCC's "undefined" leaves out float-to-int conversions past the int range,
  # which are undefined all the same and the likeliest of all from numbers
  # read out of data.
  if(KIX_SANITIZE MATCHES "undefined" AND NOT KIX_SANITIZE MATCHES "float-cast-overflow")
    string(APPEND sanitizers ",float-cast-overflow")
  endif()
  add_compile_options(-fsanitize=${sanitizers} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${sanitizers})
  # Undefined behaviour ends the program that meets it instead of scrolling by.
  if(KIX_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined,float-cast-overflow)
  endif()
endif()

# kix_folder_library(NAME [OBJECT] FOLDERS f1 ... [FILES f1 ...] [EXCLUDE regex ...]
#                    LIBS l1 ... [PRIVATE_LIBS l1 ...])
# A library of one layer: every .cpp below the given folders (relative to the
# source root; globbed so that adding a file needs no edit here) and the
# listed single FILES (stems relative to the source root, .cpp and .h).
#
# The library's headers are reachable only through an include root of its
# own (build/layers/NAME, with links to its folders or files), handed on to
# whatever links the library. So a file sees the headers of its own layer
# and of the layers it links, and an include of a layer above it fails to
# compile: the build keeps the layers in order.
function(kix_folder_library name)
  cmake_parse_arguments(ARG "OBJECT" "" "FOLDERS;FILES;LIBS;PRIVATE_LIBS;EXCLUDE" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${root})
  set(sources "")
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  foreach(stem IN LISTS ARG_FILES)
    get_filename_component(parent ${root}/${stem} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    foreach(ext IN ITEMS h cpp)
      if(EXISTS ${CMAKE_SOURCE_DIR}/${stem}.${ext})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${stem}.${ext} ${root}/${stem}.${ext} SYMBOLIC)
      endif()
    endforeach()
    if(EXISTS ${CMAKE_SOURCE_DIR}/${stem}.cpp)
      list(APPEND sources ${CMAKE_SOURCE_DIR}/${stem}.cpp)
    endif()
  endforeach()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    if(ARG_OBJECT)
      add_library(${name} OBJECT ${sources})
    else()
      add_library(${name} STATIC ${sources})
    endif()
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    if(ARG_PRIVATE_LIBS)
      target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_LIBS})
    endif()
    kix_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# The tests' own code is compiled lighter than the code it tests, which keeps
# the build's flags: at -Og with line tables only (-g1) a test source compiles
# in half the time of -O2 -g (in a sanitized build, in 60% of the time of
# -O1 -g1), and a failure's backtrace still names each frame's file and line.
# A debug build keeps -O0 -g.
function(kix_test_code_options target)
  target_compile_options(${target} PRIVATE "$<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Og;-g1>")
endfunction()

# kix_tests(LABEL label [LIBS ...] [ENV VAR=value ...] [SERIAL] [DATA])
# One GoogleTest executable from every .cpp in the calling folder. Each test
# case becomes a CTest test carrying the label. Tests run headless. With DATA
# the game's generated Resources folder is made first and its path is
# FLUMO_RESOURCES_DIR in the test sources.
function(kix_tests)
  cmake_parse_arguments(ARG "SERIAL;DATA" "LABEL;EXCLUDE" "LIBS;ENV" ${ARGN})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" exe "test_${rel}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${exe} ${sources})
  kix_test_code_options(${exe})
  if(TARGET kix_test_support)
    target_link_libraries(${exe} PRIVATE kix_test_support)
  endif()
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${exe} PRIVATE KIX_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
                                            KIX_BUILD_DIR="${CMAKE_BINARY_DIR}")
  kix_warnings(${exe})
  if(ARG_DATA AND TARGET resources)
    add_dependencies(${exe} resources)
    target_compile_definitions(${exe} PRIVATE FLUMO_RESOURCES_DIR="${CMAKE_BINARY_DIR}/Resources")
  endif()
  # Listed for scripts/test-order, which runs each executable whole.
  set_property(GLOBAL APPEND PROPERTY KIX_GTEST_EXECUTABLES $<TARGET_FILE:${exe}>)
  set(props LABELS ${ARG_LABEL}
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy;${ARG_ENV}")
  if(ARG_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  # EXCLUDE: a gtest filter of tests the folder registers itself (e.g. to
  # run them under a real X server).
  if(ARG_EXCLUDE)
    gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${ARG_EXCLUDE}" PROPERTIES ${props})
  else()
    gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
  endif()
endfunction()
