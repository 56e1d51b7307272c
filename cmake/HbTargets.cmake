# Helpers shared by every folder's CMakeLists.

# Warnings are errors in our own code.
function(hb_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /WX)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  endif()
endfunction()

# A core library of one layer, from every .cpp of the folder and its sub-folders; what lies in
# a posix/ or win32/ sub-folder (or is named posix_*/win32_*) only for its platform.
function(hb_layer_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "/posix/|/posix_[^/]*\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "/win32/|/win32_[^/]*\\.cpp$")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  hb_warnings(${name})
endfunction()

# A GoogleTest executable registered with CTest. Under a cross build each executable is one
# CTest test run through CMAKE_CROSSCOMPILING_EMULATOR (Wine): one Wine start per executable
# instead of one per case, with the case results in an XML report per run. The cases named in
# APART (GoogleTest filter patterns) run there as a test of their own each, beside the rest: a
# case that takes minutes under Wine would otherwise hold up the whole run. SHARDED takes pairs
# of a pattern and a count: the cases the pattern matches are dealt out by GoogleTest's own
# sharding into that many tests, which together run each of them exactly once. Those tests start
# first, since they are the longest, each case apart before the shards.
function(hb_test_suite name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;APART;SHARDED" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  hb_warnings(${name})
  if(MINGW)
    target_link_options(${name} PRIVATE -static)
  endif()
  if(CMAKE_CROSSCOMPILING)
    # A relative report path: under Wine an absolute Unix path is no absolute Windows path.
    set(rest "")
    set(index 0)
    foreach(pattern IN LISTS ARG_APART)
      math(EXPR index "${index} + 1")
      add_test(NAME ${name}_apart${index}
               COMMAND ${name} --gtest_filter=${pattern}
                       --gtest_output=xml:gtest-results/${name}_apart${index}.xml
               WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
      set_tests_properties(${name}_apart${index} PROPERTIES TIMEOUT 600 COST 200)
      list(APPEND rest "${pattern}")
    endforeach()
    set(sharded ${ARG_SHARDED})
    while(sharded)
      list(POP_FRONT sharded pattern shards)
      math(EXPR last "${shards} - 1")
      foreach(shard RANGE ${last})
        math(EXPR index "${index} + 1")
        add_test(NAME ${name}_apart${index}
                 COMMAND ${name} --gtest_filter=${pattern}
                         --gtest_output=xml:gtest-results/${name}_apart${index}.xml
                 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
        set_tests_properties(
          ${name}_apart${index}
          PROPERTIES TIMEOUT 600 COST 100
                     ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
      endforeach()
      list(APPEND rest "${pattern}")
    endwhile()
    list(JOIN rest ":" filter)
    if(filter)
      set(filter "--gtest_filter=-${filter}")
    endif()
    add_test(NAME ${name} COMMAND ${name} ${filter} --gtest_output=xml:gtest-results/${name}.xml
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  else()
    include(GoogleTest)
    # Parameterised cases are named by their index or name: some parameters print as raw bytes.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# The cases FILTER picks of the native test executable SUITE once more with one thread
# (HB_THREADS=1), dealt out by GoogleTest's sharding into SHARDS tests NAME_0, NAME_1, ... that
# run side by side and together run each case once.
function(hb_one_thread_tests name)
  cmake_parse_arguments(ARG "" "SUITE;FILTER;SHARDS" "" ${ARGN})
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}_${shard} COMMAND ${ARG_SUITE} --gtest_filter=${ARG_FILTER})
    set_tests_properties(
      ${name}_${shard}
      PROPERTIES
        ENVIRONMENT "HB_THREADS=1;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}"
        TIMEOUT 600)
  endforeach()
endfunction()
