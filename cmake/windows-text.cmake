# cmake -DIN=file -DOUT=file -P windows-text.cmake
# Copies a UTF-8 text as Windows Notepad reads it best: with a byte order
# mark and CR LF line ends.
file(READ "${IN}" text)
# Start from plain LF and no mark, whatever the source had.
string(REPLACE "\r\n" "\n" text "${text}")
string(ASCII 239 187 191 bom)
string(FIND "${text}" "${bom}" at)
if(at EQUAL 0)
  string(SUBSTRING "${text}" 3 -1 text)
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${bom}${text}")
