# cmake -DIN=LICENSE -DOUT=copyright -P copyright.cmake
# The Debian package's copyright file, in Debian's machine-readable format,
# made from the repository's LICENSE so that the two cannot drift apart.
file(STRINGS "${IN}" lines)
set(holder "")
set(text "")
set(started OFF)
foreach(line IN LISTS lines)
  if(line MATCHES "^Copyright \\(c\\) (.+)$")
    set(holder "${CMAKE_MATCH_1}")
    set(started ON)
  elseif(started)
    # The licence text: one blank of indent, an empty line as " .".
    if(line STREQUAL "")
      string(APPEND text "\n .")
    else()
      string(APPEND text "\n ${line}")
    endif()
  endif()
endforeach()
if(holder STREQUAL "")
  message(FATAL_ERROR "${IN} has no line 'Copyright (c) YEAR HOLDER'")
endif()
# The text starts after the copyright line's own empty line.
string(REGEX REPLACE "^\n \\." "" text "${text}")

file(WRITE "${OUT}" "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: talmivo

Files: *
Copyright: ${holder}
License: Expat
Comment: The MIT licence, as in the file LICENSE of the source.

License: Expat${text}
")
