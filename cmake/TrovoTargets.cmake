# trovo_library(NAME SOURCES ... [DEPS ...]): one static library per source folder.
function(trovo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# trovo_test(NAME SOURCES ... [DEPS ...]): one GoogleTest executable per test folder,
# run through the offscreen Qt test main and registered with ctest test by test.
function(trovo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE trovo_test_main ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE
    TROVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TROVO_BINARY_DIR="${PROJECT_BINARY_DIR}"
    TROVO_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
  set(environment)
  if(TROVO_SANITIZE)
    # Leak reports from system libraries are silenced; the programs the tests start
    # inherit the setting.
    set(environment PROPERTIES ENVIRONMENT
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizer/lsan.supp:print_suppressions=0")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR} ${environment})
endfunction()
