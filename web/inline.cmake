cmake_minimum_required(VERSION 3.16)
# Writes one self-contained page: PAGE with its three placeholders replaced by
# the contents of STYLE, CORE (the em++ module) and SCRIPT.
foreach(var PAGE STYLE SCRIPT CORE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "inline.cmake: ${var} is not set")
  endif()
endforeach()

file(READ "${PAGE}" page)
file(READ "${STYLE}" style)
file(READ "${SCRIPT}" script)
file(READ "${CORE}" core)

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
string(REPLACE "/*@style@*/" "${style}" page "${page}")
string(REPLACE "/*@core@*/" "${core}" page "${page}")
string(REPLACE "/*@script@*/" "${script}" page "${page}")
file(WRITE "${OUT}" "${page}")
