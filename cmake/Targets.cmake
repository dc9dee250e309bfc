# Shared compile settings for every target of the project.
add_library(isle_options INTERFACE)
target_compile_options(isle_options INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor)
if(ISLE_WERROR)
  target_compile_options(isle_options INTERFACE -Werror)
endif()
if(ISLE_FUZZ)
  # Every library gets libFuzzer's coverage hooks; the fuzz programs link libFuzzer itself.
  # clang 14 cannot emit the function-type check for coroutines together with the coverage
  # hooks ("Cannot represent a difference across sections"), so that one check is left out.
  target_compile_options(isle_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                -fno-sanitize=function -fno-sanitize-recover=undefined
                                                -fno-omit-frame-pointer)
  target_link_options(isle_options INTERFACE -fsanitize=address,undefined -fno-sanitize=function)
elseif(ISLE_SANITIZE)
  target_compile_options(isle_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
  target_link_options(isle_options INTERFACE -fsanitize=address,undefined)
endif()

# isle_library(<target> <folders> [PUBLIC deps...] [PRIVATE deps...])
# A static library from every .cpp of one or more source folders (a ;-list).
function(isle_library target folders)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  set(sources)
  foreach(folder ${folders})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A layer that has no code yet still takes part in the link graph.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE isle_options ${ARG_PUBLIC})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC isle_options ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# isle_test(<target> <folder> deps...)
# One GoogleTest program per test folder, registered with ctest test by test.
function(isle_test target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} isle_test_support GTest::gmock)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${folder})
endfunction()
