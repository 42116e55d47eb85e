# Runs scripts/install.sh PREFIX with the build folder BUILD_DIR, then checks what it put in
# place and that the installed launcher takes the prefix's settings file as the mark of an
# installed player and hands the player the lesson it was started on.
# Usage: cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DPREFIX=... -DTROVOVIEW=... -DTROVOSTART=...
#              -DLIBROBO=... -DLIBMIDIA=... -DLIBGRAFICOS=... [-DLIBWEB=...] -DSTRIP=... -P check_install.cmake
# LIBMIDIA is the sound and film library, LIBGRAFICOS the charts' library; LIBWEB, the browser's library, is given when the
# player is built with Qt WebEngine.
file(REMOVE_RECURSE ${PREFIX})
set(settings "${PREFIX}/etc/xdg/Lumitrovo Visualizador/Mirelpa.conf")

function(install_into prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TROVO_BUILD_DIR=${BUILD_DIR}
                          bash ${SOURCE_DIR}/scripts/install.sh ${prefix}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 540)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install.sh ${prefix} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

install_into(${PREFIX})

# The programs and the library as built, stripped of their symbols: each is the built file
# after strip, and smaller than it.
set(stripped ${PREFIX}/../stripped)
file(REMOVE_RECURSE ${stripped})

# The voice commands' grammar beside the player, as the source holds it.
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE_DIR}/src/app/comandos.xml ${PREFIX}/bin/comandos.xml
                RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the voice commands' grammar is not installed as ${PREFIX}/bin/comandos.xml")
endif()
file(MAKE_DIRECTORY ${stripped})
set(installed_files "bin/trovoview|${TROVOVIEW}" "bin/trovoimport|${TROVOIMPORT}" "bin/trovostart|${TROVOSTART}" "lib/librobo.so|${LIBROBO}"
  "lib/libtrovomidia.so|${LIBMIDIA}" "lib/libtrovograficos.so|${LIBGRAFICOS}")
# The browser's library where the installed player looks for it: <bin>/../lib.
if(LIBWEB)
  list(APPEND installed_files "lib/libtrovoweb.so|${LIBWEB}")
endif()
foreach(pair IN LISTS installed_files)
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 installed)
  list(GET pair 1 built)
  if(NOT EXISTS ${PREFIX}/${installed})
    message(FATAL_ERROR "not installed: ${PREFIX}/${installed}")
  endif()
  get_filename_component(name ${built} NAME)
  execute_process(COMMAND ${STRIP} -o ${stripped}/${name} ${built} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${STRIP} could not strip ${built}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${stripped}/${name} ${PREFIX}/${installed}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "${PREFIX}/${installed} is not the built ${built}, stripped")
  endif()
  file(SIZE ${built} built_size)
  file(SIZE ${PREFIX}/${installed} installed_size)
  if(NOT installed_size LESS built_size)
    message(FATAL_ERROR "${PREFIX}/${installed} is not stripped (${installed_size} bytes, built ${built_size})")
  endif()
endforeach()
file(REMOVE_RECURSE ${stripped})

# Ruffle beside the player, as the build tree holds it, where the player looks first after
# TROVO_RUFFLE: so Flash movies play without the build folder.
set(ruffle ${BUILD_DIR}/ruffle/node_modules/@ruffle-rs/ruffle)
if(EXISTS ${ruffle}/ruffle.js)
  file(GLOB_RECURSE ruffle_files RELATIVE ${ruffle} ${ruffle}/*)
  foreach(f ${ruffle_files})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ruffle}/${f} ${PREFIX}/bin/ruffle/${f}
                    RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
      message(FATAL_ERROR "Ruffle's ${f} is not installed as ${PREFIX}/bin/ruffle/${f}")
    endif()
  endforeach()
elseif(DEFINED ENV{CI} AND "$ENV{CI}" STREQUAL "true")
  message(FATAL_ERROR "Ruffle is missing from ${BUILD_DIR}/ruffle (scripts/install-ruffle.sh)")
else()
  message(STATUS "Ruffle is missing from ${BUILD_DIR}/ruffle: its installation is not checked")
endif()
foreach(program bin/trovoview bin/trovoimport bin/trovostart)
  file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${PREFIX}/${program} RESOLVED_DEPENDENCIES_VAR ignored
       UNRESOLVED_DEPENDENCIES_VAR missing)
  if(missing)
    message(FATAL_ERROR "${program} needs libraries that cannot be found: ${missing}")
  endif()
endforeach()
if(NOT EXISTS "${settings}")
  message(FATAL_ERROR "the settings file is not installed: ${settings}")
endif()

# A second install keeps the settings file as it is.
file(WRITE "${settings}" "[General]\nchave=valor\n")
install_into(${PREFIX})
file(READ "${settings}" kept)
if(NOT kept STREQUAL "[General]\nchave=valor\n")
  message(FATAL_ERROR "a second install changed the settings file: '${kept}'")
endif()

# The installed launcher sees the installation beside it and starts the player of its
# folder (a stand-in that notes its start). The display runs at 96 DPI, so no question is
# asked; had the installation not been found, the launcher would look for the installer
# instead and fail.
if(EXISTS "/etc/xdg/Lumitrovo Visualizador/Mirelpa.conf")
  message(STATUS "this machine has the player installed system-wide: the launcher check below "
                 "cannot tell the prefix's settings file from the system's")
endif()
# It is started, as a teacher does, from the folder of a lesson, which it hands to the player.
set(started ${PREFIX}/iniciado)
set(lesson ${PREFIX}/../licao)
file(REMOVE_RECURSE ${lesson})
file(WRITE ${lesson}/trovo.mdb "")
get_filename_component(lesson ${lesson} REALPATH)
file(WRITE ${PREFIX}/bin/trovoview "#!/bin/sh\necho \"trovoview $TROVO_PASTA\" > '${started}'\n")
file(CHMOD ${PREFIX}/bin/trovoview PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TROVOSTART_INSTALACAO --unset=TROVOSTART_COMPONENTE
                        --unset=TROVO_PASTA QT_QPA_PLATFORM=offscreen TROVOSTART_DPI=96
                        ${PREFIX}/bin/trovostart
                WORKING_DIRECTORY ${lesson}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed launcher ended with ${rc}:\n${out}\n${err}")
endif()
foreach(i RANGE 100)
  if(EXISTS ${started})
    break()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
endforeach()
if(NOT EXISTS ${started})
  message(FATAL_ERROR "the installed launcher did not start the player beside it")
endif()
# The stand-in may still be writing: wait for its whole line.
foreach(i RANGE 100)
  file(READ ${started} noted)
  if(noted MATCHES "\n$")
    break()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
endforeach()
if(NOT noted STREQUAL "trovoview ${lesson}\n")
  message(FATAL_ERROR "the player was not started on the lesson ${lesson}: '${noted}'")
endif()
file(REMOVE_RECURSE ${lesson})
message(STATUS "installed under ${PREFIX}: bin/trovostart bin/trovoview bin/trovoimport lib/librobo.so and ${settings}")
