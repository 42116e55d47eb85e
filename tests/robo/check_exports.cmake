# Checks the dynamic symbol table of librobo.so: exactly the thirteen C functions are defined,
# each under the version node ROBO_1.0 (nothing of the C++ runtime or of the library's
# internals), and the library asks for no
# wider rights (no iopl, ioperm or set*id calls).
# Usage: cmake -DLIBRARY=<path> -DNM=<nm> -P check_exports.cmake
set(version ROBO_1.0)
set(expected bitrev bpdf12 bpse12 inbyte outbyte outpa outpahi outpalow readpa readpb test unidf12 unise12)

execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE defined RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${defined}")
set(names)
set(nodes)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]+ A ([^ @]+)$")
    list(APPEND nodes ${CMAKE_MATCH_1})
  elseif(line MATCHES "^[0-9a-fA-F]+ T ([^ @]+)@@${version}$")
    list(APPEND names ${CMAKE_MATCH_1})
  else()
    message(FATAL_ERROR "not an exported function of version ${version}: '${line}'")
  endif()
endforeach()
if(NOT nodes STREQUAL version)
  message(FATAL_ERROR "version nodes: '${nodes}', expected: ${version}")
endif()
list(SORT names)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "exported: ${names}\nexpected: ${expected}")
endif()

execute_process(COMMAND ${NM} -D --undefined-only ${LIBRARY} OUTPUT_VARIABLE undefined)
foreach(call iopl ioperm setuid seteuid setreuid setresuid)
  if(undefined MATCHES "(^|[ \n])${call}(@|\n|$)")
    message(FATAL_ERROR "librobo.so calls ${call}")
  endif()
endforeach()
message(STATUS "librobo.so exports exactly: ${names} (${version})")
