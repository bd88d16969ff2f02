# vorlen_layer(name DIRS d... DEPS t...): a static library from every .cpp under the folders,
# or an interface library when the folders hold headers only. Includes are rooted at the
# repository ("platform/core/Node.h") and at src/ ("StateChannels/GameEventBase.h").
# EXCLUDE names sub-folders that belong to another layer.
function(vorlen_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()

# vorlen_tests(name DIRS d... DEPS t...): one GoogleTest executable from the folders' .cpp files.
function(vorlen_tests name)
  cmake_parse_arguments(T "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${VORLEN_SANITIZER_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE VORLEN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             VORLEN_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
  # The test presets set the environment: offscreen video, silent audio, and the software GL
  # driver behind the accelerated renderer rasterising on the calling thread with no shader
  # cache. Its worker threads otherwise wind down while LeakSanitizer scans at exit, and the
  # scan's tracer can crash on a thread half gone. The address sanitizer of this compiler
  # generation also misreads a dynamic TLS block (the GL driver's) that malloc happens to place
  # at one particular offset in a page as carrying an old glibc header, and its tracer crashes
  # scanning the bogus range it reads there; the asan preset turns that interception off
  # (intercept_tls_get_addr=0), which costs nothing the tests rely on. (A list of variables
  # can't be passed through gtest_discover_tests: it splits them.)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endfunction()
