cmake_minimum_required(VERSION 3.25)
# A small tree whose loading header includes the window's: the include check must fail on
# it and name the include, while the same tree with the include pointing down passes.
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/src/window/controle.h" "#pragma once\n")
file(WRITE "${WORK}/src/model/Modelo.h" "#pragma once\n")

function(run_check expect_failure)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_failure)
    if(result EQUAL 0)
      message(FATAL_ERROR "The upward include was not refused:\n${out}${err}")
    endif()
    if(NOT err MATCHES "src/loading/Plantado.h includes window/controle.h: loading may not use window")
      message(FATAL_ERROR "The refusal does not name the include:\n${err}")
    endif()
  elseif(NOT result EQUAL 0)
    message(FATAL_ERROR "An include that points down was refused:\n${out}${err}")
  endif()
endfunction()

file(WRITE "${WORK}/src/loading/Plantado.h" "#pragma once\n#include \"model/Modelo.h\"\n")
run_check(FALSE)
file(APPEND "${WORK}/src/loading/Plantado.h" "#include \"window/controle.h\"\n")
run_check(TRUE)
# Beside the including file first, as the compiler resolves it.
file(WRITE "${WORK}/src/loading/Plantado.h" "#pragma once\n#include \"../window/controle.h\"\n")
run_check(TRUE)
message(STATUS "The planted upward include was refused.")
