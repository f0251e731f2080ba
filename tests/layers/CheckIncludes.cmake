# Compiles one-line probes with the include folders of a layer's library: the
# headers of the layer and those below must be found, those of a layer above
# not, in any spelling. Run by CTest (tests/CMakeLists.txt) with
#   -DCOMPILER=... -DINCLUDES=<the library's include folders> -DWORK=<a scratch folder>
#   -DALLOWED=<header that must be found> -DREFUSED=<headers that must not>
string(REPLACE "|" ";" INCLUDES "${INCLUDES}")
string(REPLACE "|" ";" REFUSED "${REFUSED}")
set(flags -std=c++20 -fsyntax-only)
foreach(dir ${INCLUDES})
  list(APPEND flags -I${dir})
endforeach()

file(MAKE_DIRECTORY ${WORK})
function(compiles include result)
  set(probe ${WORK}/probe.cpp)
  file(WRITE ${probe} "${include}\n")
  execute_process(COMMAND ${COMPILER} ${flags} ${probe} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

compiles("${ALLOWED}" found)
if(NOT found)
  message(FATAL_ERROR "'${ALLOWED}' should compile with ${INCLUDES}, and does not")
endif()
foreach(include ${REFUSED})
  compiles("${include}" found)
  if(found)
    message(FATAL_ERROR "'${include}' compiled with ${INCLUDES}: a layer reaches one above it")
  endif()
endforeach()
