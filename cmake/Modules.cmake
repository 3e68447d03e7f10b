# Each engine module and game subsystem is one static library made of the sources in its folders,
# so adding a file needs no edit here.
function(tl_sources out)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(tl_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;PUBLIC;PRIVATE" ${ARGN})
  tl_sources(sources ${ARG_DIRS})
  if(NOT sources)
    # A module that has no sources yet still links as a name.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  tl_unity_register(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# What every test runs with: offscreen video and silent audio, whatever the caller exports.
set(TL_TEST_ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")

# Test code is the harness, not the product: in the optimised build it compiles for debugging
# (-Og), which takes about 40 % less time than -O2 over GoogleTest's macros, while the engine
# and game libraries it runs stay at -O2.
set(TL_TEST_COMPILE_OPTIONS $<$<CONFIG:RelWithDebInfo>:-Og>)

# One GoogleTest executable per test folder.
function(tl_test name)
  cmake_parse_arguments(ARG "GL_CONTEXT" "" "DIRS;LIBS" ${ARGN})
  tl_sources(sources ${ARG_DIRS})
  if(NOT sources)
    return()
  endif()
  set(environment ${TL_TEST_ENVIRONMENT})
  if(ARG_GL_CONTEXT)
    set_property(GLOBAL APPEND PROPERTY TL_GL_TESTS ${name})
    # Mesa's software rasteriser keeps worker threads that LeakSanitizer's
    # stop-the-world tracer sometimes crashes on at exit; address and UB checks stay on.
    list(APPEND environment "ASAN_OPTIONS=detect_leaks=0")
  endif()
  add_executable(${name} ${sources})
  tl_unity_register(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${TL_TEST_COMPILE_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tl_testsupport GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    TL_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    TL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    TL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
  # gtest_discover_tests splits a list handed to PROPERTIES at its semicolons, so only the
  # first variable would survive. A script that CTest reads after discovery sets the whole
  # environment on every discovered test instead, passing the list as one quoted value.
  set(environment_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  file(WRITE "${environment_script}"
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${environment_script}")
endfunction()
