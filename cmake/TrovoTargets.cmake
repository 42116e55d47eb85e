# Precompiled headers: the Qt and standard headers that most files include are parsed once
# for all libraries (and once more, with GoogleTest, for all test programs)
# instead of once per file.
set(TROVO_PCH_HEADERS
  <QString> <QStringList> <QObject> <QVariant> <QWidget> <QImage> <QPainter> <QFile> <QDir>
  <QFileInfo> <QPointer> <QTimer> <functional> <memory> <vector> <map> <optional> <algorithm>
  <cstdint>)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pch/vazio.cpp CONTENT "// Only the precompiled headers are built from here.\n")
add_library(trovo_pch STATIC ${PROJECT_BINARY_DIR}/pch/vazio.cpp)
target_link_libraries(trovo_pch PUBLIC Qt6::Widgets)
target_precompile_headers(trovo_pch PRIVATE ${TROVO_PCH_HEADERS})
set_target_properties(trovo_pch PROPERTIES AUTOMOC OFF)

add_library(trovo_test_pch STATIC ${PROJECT_BINARY_DIR}/pch/vazio.cpp)
target_link_libraries(trovo_test_pch PUBLIC Qt6::Widgets GTest::gtest GTest::gmock)
target_precompile_headers(trovo_test_pch PRIVATE ${TROVO_PCH_HEADERS} <gtest/gtest.h>)
set_target_properties(trovo_test_pch PROPERTIES AUTOMOC OFF)

# trovo_library(NAME SOURCES ... [DEPS ...]): one static library per source folder.
function(trovo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_precompile_headers(${name} REUSE_FROM trovo_pch)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  # Qt Widgets for every library, so that each is compiled with the macros of the shared
  # precompiled headers (a header compiled with other macros is not used).
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} Qt6::Widgets)
endfunction()

# trovo_import_beside(TARGET): the program trovoimport beside TARGET's executable (a link
# to the built one), where the player's code looks for it. One link per folder, however
# many programs are built in it.
function(trovo_import_beside name)
  get_target_property(folder ${name} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT folder)
    get_target_property(binary_dir ${name} BINARY_DIR)
    set(folder ${binary_dir})
  endif()
  string(MD5 key_hash "${folder}")
  set(link_target trovoimport_beside_${key_hash})
  if(NOT TARGET ${link_target})
    add_custom_command(OUTPUT ${folder}/trovoimport
      COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:trovoimport> ${folder}/trovoimport
      DEPENDS trovoimport
      COMMENT "trovoimport beside the programs of ${folder}")
    add_custom_target(${link_target} DEPENDS ${folder}/trovoimport)
  endif()
  add_dependencies(${name} ${link_target})
endfunction()

# The test executable of trovo_test and trovo_x11_test, linked with the Qt test main.
function(trovo_test_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_precompile_headers(${name} REUSE_FROM trovo_test_pch)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE trovo_test_main ${ARG_DEPS})
  # An Access file is read by the program trovoimport, which the player runs only from its
  # own folder: any test may open one.
  trovo_import_beside(${name})
  target_compile_definitions(${name} PRIVATE
    TROVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TROVO_BINARY_DIR="${PROJECT_BINARY_DIR}"
    TROVO_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
endfunction()

# trovo_executables(VAR DIR): every executable target defined in DIR and the folders below it.
function(trovo_executables var dir)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    trovo_executables(below ${folder})
    list(APPEND found ${below})
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# trovo_test(NAME SOURCES ... [DEPS ...]): one GoogleTest executable per test folder,
# run through the offscreen Qt test main and registered with ctest test by test.
function(trovo_test name)
  trovo_test_executable(${name} ${ARGN})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# trovo_x11_test(NAME SOURCES ... [DEPS ...]): a GoogleTest executable whose tests need a real
# X display: registered as one ctest test run by cmake/x11-test.sh, which looks for xvfb-run
# when the test runs (not when the build is configured, so that installing it later is
# enough) and runs the program under it on the xcb platform; without it, offscreen, where
# such tests skip.
function(trovo_x11_test name)
  trovo_test_executable(${name} ${ARGN})
  add_test(NAME ${name}
    COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/x11-test.sh $<TARGET_FILE:${name}>
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES TIMEOUT 900)
endfunction()
