# The packages each of the README's two commands installs on a machine that has none: the
# play command (scripts/play-demo.sh) asks apt-get for what building and playing need and
# for none of the tests' tools; the test command (scripts/test.sh) asks for those too. The
# scripts run for real with stand-ins for dpkg-query (nothing is installed), apt-get (notes
# what it is asked), sudo, and cmake (which ends the run where the build would begin).
# Usage: cmake -DSOURCE_DIR=... -DWORK_DIR=... -P check_packages.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
set(fakes ${WORK_DIR}/bin)
set(log ${WORK_DIR}/apt-get.log)
file(MAKE_DIRECTORY ${fakes})

function(fake name body)
  file(WRITE ${fakes}/${name} "#!/bin/sh\n${body}\n")
  file(CHMOD ${fakes}/${name} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()
fake(apt-get "echo \"apt-get $*\" >> '${log}'")
fake(sudo "exec \"$@\"")
fake(cmake "echo 'the build begins here' >&2; exit 1")

# Runs `script` with nothing installed (or, when `installed` is ON, everything); the lines
# apt-get was given.
function(run_script script installed result)
  if(installed)
    fake(dpkg-query "echo 'install ok installed'")
  else()
    fake(dpkg-query "exit 1")
  endif()
  file(REMOVE ${log})
  execute_process(COMMAND env "PATH=${fakes}:$ENV{PATH}" TROVO_BUILD_DIR=${WORK_DIR}/build
                          bash ${SOURCE_DIR}/scripts/${script}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT err MATCHES "the build begins here")
    message(FATAL_ERROR "${script} did not go on to the build (${rc}):\n${out}\n${err}")
  endif()
  set(lines "")
  if(EXISTS ${log})
    file(STRINGS ${log} lines)
  endif()
  set(${result} "${lines}" PARENT_SCOPE)
endfunction()

# The words of the apt-get install lines (all of them, or those with --no-install-recommends).
function(installed_by lines only_without_recommends result)
  set(words "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^apt-get install ")
      continue()
    endif()
    string(FIND "${line}" "--no-install-recommends" at)
    if(only_without_recommends AND at EQUAL -1)
      continue()
    endif()
    separate_arguments(parts UNIX_COMMAND "${line}")
    list(APPEND words ${parts})
  endforeach()
  set(${result} "${words}" PARENT_SCOPE)
endfunction()

set(playing qt6-webengine-dev qt6-multimedia-dev libsqlcipher-dev libqt6multimedia6 espeak-ng-data ffmpeg
  gstreamer1.0-libav fluid-soundfont-gm fonts-dejavu-core)
set(tests_only libreoffice-writer-nogui xdotool imagemagick poppler-utils sox pulseaudio-utils xvfb xauth socat
  libbenchmark-dev espeak-ng pulseaudio x11-utils gdb)

run_script(play-demo.sh OFF lines)
installed_by("${lines}" OFF play)
foreach(pkg IN LISTS playing)
  if(NOT pkg IN_LIST play)
    message(FATAL_ERROR "play-demo.sh does not install ${pkg}: ${lines}")
  endif()
endforeach()
foreach(pkg IN LISTS tests_only)
  if(pkg IN_LIST play)
    message(FATAL_ERROR "play-demo.sh installs the test package ${pkg}: ${lines}")
  endif()
endforeach()

run_script(test.sh OFF lines)
installed_by("${lines}" OFF test)
foreach(pkg IN LISTS playing tests_only)
  if(NOT pkg IN_LIST test)
    message(FATAL_ERROR "test.sh does not install ${pkg}: ${lines}")
  endif()
endforeach()
installed_by("${lines}" ON test_nr)
if(NOT test_nr STREQUAL "apt-get;install;-y;-q;--no-install-recommends;pulseaudio")
  message(FATAL_ERROR "test.sh does not install PulseAudio alone without its recommendations: ${lines}")
endif()

# Everything already there: apt-get is not called at all.
foreach(script play-demo.sh test.sh)
  run_script(${script} ON lines)
  if(lines)
    message(FATAL_ERROR "${script} called apt-get with everything installed: ${lines}")
  endif()
endforeach()
