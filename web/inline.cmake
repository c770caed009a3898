cmake_minimum_required(VERSION 3.16)
# Writes one self-contained page: PAGE with its three placeholders replaced by
# the contents of STYLE, CORE (the em++ module's glue) and INFLATER followed
# by SCRIPT, and the module's WebAssembly (beside CORE, as .wasm) deflated,
# in base64, where SCRIPT has /*@wasm@*/. The page's and the style sheet's
# comments are for its developers: they are left out. CMake can neither
# deflate nor encode: node, which em++ itself needs, does both.
foreach(var PAGE STYLE INFLATER SCRIPT CORE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "inline.cmake: ${var} is not set")
  endif()
endforeach()

file(READ "${PAGE}" page)
file(READ "${STYLE}" style)
file(READ "${INFLATER}" inflater)
file(READ "${SCRIPT}" script)
file(READ "${CORE}" core)
string(REGEX REPLACE "\\.js$" ".wasm" wasm "${CORE}")
find_program(NODE NAMES node nodejs)
if(NOT NODE)
  message(FATAL_ERROR "inline.cmake: no node to encode ${wasm}")
endif()
# Level 9 with the largest window: the same bytes on every build.
execute_process(
  COMMAND "${NODE}" -e "const zlib = require('zlib');
const wasm = require('fs').readFileSync(process.argv[1]);
const packed = zlib.deflateRawSync(wasm, { level: 9, memLevel: 9, windowBits: 15 });
if (!zlib.inflateRawSync(packed).equals(wasm)) process.exit(1);
process.stdout.write(packed.toString('base64'));" "${wasm}"
  OUTPUT_VARIABLE wasm_base64 RESULT_VARIABLE failed)
if(failed OR wasm_base64 STREQUAL "")
  message(FATAL_ERROR "inline.cmake: could not deflate ${wasm}")
endif()

# without_comments(VAR OPEN CLOSE): VAR without every OPEN...CLOSE.
function(without_comments var open close)
  set(text "${${var}}")
  set(kept "")
  string(LENGTH "${open}" open_length)
  string(LENGTH "${close}" close_length)
  while(TRUE)
    string(FIND "${text}" "${open}" at)
    if(at EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${text}" 0 ${at} before)
    math(EXPR after "${at} + ${open_length}")
    string(SUBSTRING "${text}" ${after} -1 text)
    string(FIND "${text}" "${close}" end)
    if(end EQUAL -1)
      message(FATAL_ERROR "inline.cmake: a comment ${open} without its ${close}")
    endif()
    math(EXPR after "${end} + ${close_length}")
    string(SUBSTRING "${text}" ${after} -1 text)
    string(APPEND kept "${before}")
  endwhile()
  set(${var} "${kept}${text}" PARENT_SCOPE)
endfunction()

# The placeholders look like comments: kept by a name of their own.
foreach(mark style core script)
  string(REPLACE "/*@${mark}@*/" "@talmivo_${mark}@" page "${page}")
endforeach()
without_comments(page "<!--" "-->")
without_comments(style "/*" "*/")
# A comment on lines of its own leaves a blank line; indentation is for
# reading too.
string(REGEX REPLACE "\n[ \t]*\n" "\n" page "${page}")
string(REGEX REPLACE "\n[ \t]+" "\n" style "${style}")
string(REGEX REPLACE "\n\n+" "\n" style "${style}")

# An inlined part must not close its own element early.
if(style MATCHES "</[sS][tT][yY][lL][eE]")
  message(FATAL_ERROR "${STYLE} contains </style")
endif()
foreach(part inflater script core)
  if(${part} MATCHES "</[sS][cC][rR][iI][pP][tT]|<!--")
    message(FATAL_ERROR "the ${part} to inline contains </script or <!--")
  endif()
endforeach()

foreach(mark style core script)
  string(FIND "${page}" "@talmivo_${mark}@" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no /*@${mark}@*/")
  endif()
endforeach()
string(FIND "${script}" "/*@wasm@*/" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} has no /*@wasm@*/")
endif()
string(REPLACE "/*@wasm@*/" "${wasm_base64}" script "${script}")
string(REPLACE "@talmivo_style@" "${style}" page "${page}")
string(REPLACE "@talmivo_core@" "${core}" page "${page}")
string(REPLACE "@talmivo_script@" "${inflater}${script}" page "${page}")
file(WRITE "${OUT}" "${page}")
