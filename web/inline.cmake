cmake_minimum_required(VERSION 3.16)
# Writes one self-contained page: PAGE with its three placeholders replaced by
# the contents of STYLE, CORE (the em++ module's glue) and SCRIPT, and the
# module's WebAssembly (beside CORE, as .wasm) in base64 where SCRIPT has
# /*@wasm@*/. CMake has no base64: node, which em++ itself needs, makes it.
foreach(var PAGE STYLE SCRIPT CORE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "inline.cmake: ${var} is not set")
  endif()
endforeach()

file(READ "${PAGE}" page)
file(READ "${STYLE}" style)
file(READ "${SCRIPT}" script)
file(READ "${CORE}" core)
string(REGEX REPLACE "\\.js$" ".wasm" wasm "${CORE}")
find_program(NODE NAMES node nodejs)
if(NOT NODE)
  message(FATAL_ERROR "inline.cmake: no node to encode ${wasm}")
endif()
execute_process(
  COMMAND "${NODE}" -e "process.stdout.write(require('fs').readFileSync(process.argv[1]).toString('base64'))" "${wasm}"
  OUTPUT_VARIABLE wasm_base64 RESULT_VARIABLE failed)
if(failed OR wasm_base64 STREQUAL "")
  message(FATAL_ERROR "inline.cmake: could not encode ${wasm}")
endif()

# An inlined part must not close its own element early.
if(style MATCHES "</[sS][tT][yY][lL][eE]")
  message(FATAL_ERROR "${STYLE} contains </style")
endif()
foreach(part script core)
  if(${part} MATCHES "</[sS][cC][rR][iI][pP][tT]|<!--")
    message(FATAL_ERROR "the ${part} to inline contains </script or <!--")
  endif()
endforeach()

foreach(mark "/*@style@*/" "/*@core@*/" "/*@script@*/")
  string(FIND "${page}" "${mark}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no ${mark}")
  endif()
endforeach()
string(FIND "${script}" "/*@wasm@*/" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} has no /*@wasm@*/")
endif()
string(REPLACE "/*@wasm@*/" "${wasm_base64}" script "${script}")
string(REPLACE "/*@style@*/" "${style}" page "${page}")
string(REPLACE "/*@core@*/" "${core}" page "${page}")
string(REPLACE "/*@script@*/" "${script}" page "${page}")
file(WRITE "${OUT}" "${page}")
