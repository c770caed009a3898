# cmake -DCMARK=cmark-gfm -DIN=guide.md -DCSS=guide.css -DOUT=guide.html -P guide-html.cmake
# The Russian guide as one HTML file that any browser opens from disk: the
# Markdown rendered by cmark-gfm with its table extension, the style sheet
# inlined, and every heading given the id a Git forge would give it, so that
# the guide's own links (the contents, cross-references) work in both.
execute_process(COMMAND "${CMARK}" --extension table "${IN}"
  OUTPUT_VARIABLE body RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${CMARK} could not render ${IN}")
endif()
file(READ "${CSS}" css)

# The id of a heading: its text in lower case, punctuation dropped, blanks
# turned into hyphens; a repeated id gets -1, -2, ...
set(upper А Б В Г Д Е Ё Ж З И Й К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я)
set(lower а б в г д е ё ж з и й к л м н о п р с т у ф х ц ч ш щ ъ ы ь э ю я)
function(heading_id text out)
  string(REGEX REPLACE "<[^>]*>" "" id "${text}")
  string(REGEX REPLACE "&[a-z]+;" "" id "${id}")
  string(TOLOWER "${id}" id)
  foreach(u l IN ZIP_LISTS upper lower)
    string(REPLACE "${u}" "${l}" id "${id}")
  endforeach()
  string(REGEX REPLACE "[][!\"#$%&'()*+,./:;<=>?@\\\\^`{|}~]" "" id "${id}")
  foreach(mark « » — – … “ ” ’ ·)
    string(REPLACE "${mark}" "" id "${id}")
  endforeach()
  string(REPLACE " " "-" id "${id}")
  set(${out} "${id}" PARENT_SCOPE)
endfunction()

# cmark-gfm percent-encodes the links; in-page ones get their letters back,
# so that they read as the ids they point at.
string(REGEX MATCHALL "href=\"#[^\"]*%[^\"]*\"" encoded "${body}")
list(REMOVE_DUPLICATES encoded)
foreach(link IN LISTS encoded)
  set(decoded "${link}")
  string(REGEX MATCHALL "%[0-9A-Fa-f][0-9A-Fa-f]" escapes "${link}")
  list(REMOVE_DUPLICATES escapes)
  foreach(escape IN LISTS escapes)
    string(SUBSTRING "${escape}" 1 2 hex)
    math(EXPR byte "0x${hex}")
    string(ASCII ${byte} char)
    string(REPLACE "${escape}" "${char}" decoded "${decoded}")
  endforeach()
  string(REPLACE "${link}" "${decoded}" body "${body}")
endforeach()

set(html "")
set(seen "")
while(body MATCHES "<h([1-6])>")
  string(FIND "${body}" "${CMAKE_MATCH_0}" at)
  set(level ${CMAKE_MATCH_1})
  string(SUBSTRING "${body}" 0 ${at} before)
  math(EXPR text_at "${at} + 4")
  string(SUBSTRING "${body}" ${text_at} -1 body)
  string(FIND "${body}" "</h${level}>" end)
  string(SUBSTRING "${body}" 0 ${end} text)
  string(SUBSTRING "${body}" ${end} -1 body)

  heading_id("${text}" id)
  list(FIND seen "${id}" taken)
  if(NOT taken EQUAL -1)
    set(n 1)
    while(NOT taken EQUAL -1)
      list(FIND seen "${id}-${n}" taken)
      if(NOT taken EQUAL -1)
        math(EXPR n "${n} + 1")
      endif()
    endwhile()
    set(id "${id}-${n}")
  endif()
  list(APPEND seen "${id}")
  if(level STREQUAL 1)
    string(REGEX REPLACE "<[^>]*>" "" title "${text}")
  endif()
  string(APPEND html "${before}<h${level} id=\"${id}\">${text}")
endwhile()
string(APPEND html "${body}")

file(WRITE "${OUT}" "<!DOCTYPE html>
<html lang=\"ru\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>${title}</title>
<style>
${css}</style>
</head>
<body>
<main>
${html}</main>
</body>
</html>
")
