# Helpers that keep each source folder one library target.
#
#   zombies_module(NAME SOURCE_DIR DIR [NO_SETTINGS] [HEADERS_ROOT ROOT HEADERS_DIR SUB]
#                  [PUBLIC_DEPS ...] [PRIVATE_DEPS ...] [INCLUDE_DIRS ...])
#       A static library from every .cpp in DIR (picked up automatically; re-run cmake after
#       adding a file). A folder without sources yet becomes an INTERFACE target. NO_SETTINGS
#       keeps the game's generated settings header out of its include path (the engine's modules).
#       HEADERS_ROOT/HEADERS_DIR publish only ROOT/SUB, included as "SUB/Name.h": the module and
#       whoever links it see that folder and the folders of what they link, no others (see
#       zombies_header_root).
#   zombies_executable(NAME SOURCES ... DEPS ...)
#   zombies_unit_tests(NAME DIR DEPS ...)
#       One GoogleTest program from every .cpp in DIR, registered with CTest (label "unit").

function(zombies_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    if(ZOMBIES_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

function(zombies_sanitize target)
  if(ZOMBIES_FUZZ)
    # Coverage for libFuzzer plus the sanitizers; the fuzz targets add -fsanitize=fuzzer themselves.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                             -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  elseif(ZOMBIES_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# An include root that holds one folder of a shared root: <build>/include-roots/NAME/SUB links to
# ROOT/SUB. A module's include path is then its own folder plus those of the modules it links, so
# a header of a module it does not link is not found.
function(zombies_header_root name root sub out)
  set(_dir ${CMAKE_BINARY_DIR}/include-roots/${name})
  get_filename_component(_parent ${_dir}/${sub} DIRECTORY)
  file(MAKE_DIRECTORY ${_parent})
  if(NOT EXISTS ${_dir}/${sub})
    file(CREATE_LINK ${root}/${sub} ${_dir}/${sub} SYMBOLIC)
  endif()
  set(${out} ${_dir} PARENT_SCOPE)
endfunction()

function(zombies_module name)
  cmake_parse_arguments(M "NO_SETTINGS" "SOURCE_DIR;HEADERS_ROOT;HEADERS_DIR" "PUBLIC_DEPS;PRIVATE_DEPS;INCLUDE_DIRS"
                        ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${M_SOURCE_DIR}/*.cpp ${M_SOURCE_DIR}/*.c)
  set(_includes ${M_INCLUDE_DIRS})
  if(M_HEADERS_ROOT)
    zombies_header_root(${name} ${M_HEADERS_ROOT} ${M_HEADERS_DIR} _root)
    list(APPEND _includes ${_root})
  endif()
  if(NOT M_NO_SETTINGS)
    list(APPEND _includes ${ZOMBIES_GENERATED_DIR})
  endif()
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_link_libraries(${name} PUBLIC ${M_PUBLIC_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    target_include_directories(${name} PUBLIC ${_includes})
    zombies_warnings(${name})
    zombies_sanitize(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${M_PUBLIC_DEPS})
    target_include_directories(${name} INTERFACE ${_includes})
  endif()
endfunction()

function(zombies_executable name)
  cmake_parse_arguments(E "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${E_SOURCES})
  target_link_libraries(${name} PRIVATE ${E_DEPS})
  target_include_directories(${name} PRIVATE ${ZOMBIES_GENERATED_DIR})
  zombies_warnings(${name})
  zombies_sanitize(${name})
endfunction()

function(zombies_unit_tests name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} zombies_test_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${ZOMBIES_GENERATED_DIR})
  target_compile_definitions(${name} PRIVATE
    ZOMBIES_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZOMBIES_BINARY_DIR="${CMAKE_BINARY_DIR}")
  zombies_warnings(${name})
  zombies_sanitize(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60)
endfunction()
