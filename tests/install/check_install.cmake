# Runs scripts/install.sh PREFIX with the build folder BUILD_DIR, then checks what it put in
# place and that the installed launcher takes the prefix's settings file as the mark of an
# installed player. Usage: cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DPREFIX=... -DTROVOVIEW=...
#                              -DTROVOSTART=... -DLIBROBO=... -P check_install.cmake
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

# The programs and the library, as built.
foreach(pair "bin/trovoview|${TROVOVIEW}" "bin/trovostart|${TROVOSTART}" "lib/librobo.so|${LIBROBO}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 installed)
  list(GET pair 1 built)
  if(NOT EXISTS ${PREFIX}/${installed})
    message(FATAL_ERROR "not installed: ${PREFIX}/${installed}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${built} ${PREFIX}/${installed} RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "${PREFIX}/${installed} is not the built ${built}")
  endif()
endforeach()
foreach(program bin/trovoview bin/trovostart)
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
set(started ${PREFIX}/iniciado)
file(WRITE ${PREFIX}/bin/trovoview "#!/bin/sh\necho trovoview > '${started}'\n")
file(CHMOD ${PREFIX}/bin/trovoview PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TROVOSTART_INSTALACAO --unset=TROVOSTART_COMPONENTE
                        QT_QPA_PLATFORM=offscreen TROVOSTART_DPI=96
                        ${PREFIX}/bin/trovostart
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
message(STATUS "installed under ${PREFIX}: bin/trovostart bin/trovoview lib/librobo.so and ${settings}")
