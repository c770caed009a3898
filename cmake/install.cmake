# What a user gets: the two programs, the guides and the example code.txt;
# on Linux and macOS also the manual pages, the changelog and the copyright
# file; and, when they can be built, the guide as one HTML file and the web
# page.
#
# On Linux and macOS the usual tree: bin/, share/doc/talmivo/, share/man/ and
# share/talmivo/. For Windows everything lies in one folder, because talmivo
# reads code.txt from the folder it runs in: a student unzips it and
# double-clicks talmivo.exe. There the Russian guide also goes as
# guide-ru.txt, and the licence as LICENSE.txt, in the form Notepad shows
# correctly (UTF-8 with a byte order mark, CR LF).

option(TALMIVO_RELEASE
  "Stop unless everything a release carries is there: guide.html (cmark-gfm) and the web page" OFF)
set(TALMIVO_WEB_PAGE "" CACHE FILEPATH
  "The web page that make web builds (build-web/talmivo.html), to put into the packages; empty: none")

set(talmivo_guides README.md)
# The guides are optional while they are being written.
file(GLOB talmivo_doc_guides CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/docs/guide*.md)
list(SORT talmivo_doc_guides)
list(APPEND talmivo_guides ${talmivo_doc_guides})
set(guide_ru ${PROJECT_SOURCE_DIR}/docs/guide.ru.md)

# guide.html: the Russian guide for any browser. Only the packages need it,
# so a build without cmark-gfm just goes without.
set(guide_html "")
find_program(TALMIVO_CMARK_GFM cmark-gfm)
if(EXISTS ${guide_ru} AND TALMIVO_CMARK_GFM)
  set(guide_html ${PROJECT_BINARY_DIR}/guide.html)
  set(guide_css ${PROJECT_SOURCE_DIR}/docs/guide.css)
  add_custom_command(OUTPUT ${guide_html}
    COMMAND ${CMAKE_COMMAND} -DCMARK=${TALMIVO_CMARK_GFM} -DIN=${guide_ru} -DCSS=${guide_css}
            -DOUT=${guide_html} -P ${PROJECT_SOURCE_DIR}/cmake/guide-html.cmake
    DEPENDS ${guide_ru} ${guide_css} ${PROJECT_SOURCE_DIR}/cmake/guide-html.cmake
    COMMENT "Rendering the Russian guide as guide.html")
  add_custom_target(guide_html ALL DEPENDS ${guide_html})
elseif(TALMIVO_RELEASE)
  message(FATAL_ERROR "A release carries guide.html, which needs cmark-gfm "
    "(Debian: sudo apt-get install cmark-gfm)")
endif()

# The web page is built by emscripten in a build of its own; the packages
# only carry it.
if(TALMIVO_WEB_PAGE AND NOT EXISTS ${TALMIVO_WEB_PAGE})
  message(FATAL_ERROR "TALMIVO_WEB_PAGE is ${TALMIVO_WEB_PAGE}, which does not exist (make web builds it)")
endif()
if(TALMIVO_RELEASE AND NOT TALMIVO_WEB_PAGE)
  message(FATAL_ERROR "A release carries the web page: set TALMIVO_WEB_PAGE to the "
    "build-web/talmivo.html that make web builds")
endif()

# windows_text(SOURCE NAME): SOURCE as the Notepad text NAME in the build
# folder, built with the programs; its path is left in windows_text_out.
function(windows_text source name)
  set(out ${PROJECT_BINARY_DIR}/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${source} -DOUT=${out}
            -P ${PROJECT_SOURCE_DIR}/cmake/windows-text.cmake
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/windows-text.cmake
    COMMENT "Converting ${name} for Notepad")
  string(MAKE_C_IDENTIFIER ${name} target)
  add_custom_target(${target} ALL DEPENDS ${out})
  set(windows_text_out ${out} PARENT_SCOPE)
endfunction()

if(WIN32)
  install(TARGETS talmivo talmivo-task RUNTIME DESTINATION .)
  install(FILES examples/code.txt DESTINATION .)
  if(EXISTS ${guide_ru})
    windows_text(${guide_ru} guide-ru.txt)
    install(FILES ${windows_text_out} DESTINATION .)
  endif()
  windows_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
  install(FILES ${windows_text_out} DESTINATION .)
  if(guide_html)
    install(FILES ${guide_html} DESTINATION .)
  endif()
  if(TALMIVO_WEB_PAGE)
    install(FILES ${TALMIVO_WEB_PAGE} DESTINATION . RENAME talmivo.html)
  endif()
  return()
endif()

include(GNUInstallDirs)
install(TARGETS talmivo talmivo-task RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${talmivo_guides} examples/code.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(guide_html)
  install(FILES ${guide_html} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The copyright file in Debian's machine-readable format, made from LICENSE.
set(copyright ${PROJECT_BINARY_DIR}/copyright)
add_custom_command(OUTPUT ${copyright}
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/LICENSE -DOUT=${copyright}
          -P ${PROJECT_SOURCE_DIR}/cmake/copyright.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/copyright.cmake
  COMMENT "Writing the copyright file")
add_custom_target(copyright_file ALL DEPENDS ${copyright})
install(FILES ${copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual pages and the changelog, compressed as Debian wants them:
# gzip -9, and -n for no name or time stamp, so that every build gives the
# same bytes. Without gzip they are installed as they are.
find_program(TALMIVO_GZIP gzip)
function(install_compressed source destination)
  if(NOT TALMIVO_GZIP)
    install(FILES ${source} DESTINATION ${destination})
    return()
  endif()
  file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${source})
  set(copy ${PROJECT_BINARY_DIR}/compressed/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${TALMIVO_GZIP} -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}")
  string(MAKE_C_IDENTIFIER "gzip_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

install_compressed(${PROJECT_SOURCE_DIR}/docs/changelog ${CMAKE_INSTALL_DOCDIR})
foreach(page talmivo.1 talmivo-task.1)
  install_compressed(${PROJECT_SOURCE_DIR}/man/${page} ${CMAKE_INSTALL_MANDIR}/man1)
  install_compressed(${PROJECT_SOURCE_DIR}/man/ru/${page} ${CMAKE_INSTALL_MANDIR}/ru/man1)
endforeach()

# The page lives with the program's data; the doc folder links to it, next
# to the guides.
if(TALMIVO_WEB_PAGE)
  set(page_dir ${CMAKE_INSTALL_DATADIR}/talmivo)
  install(FILES ${TALMIVO_WEB_PAGE} DESTINATION ${page_dir} RENAME talmivo.html)
  file(RELATIVE_PATH page_link /${CMAKE_INSTALL_DOCDIR} /${page_dir}/talmivo.html)
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}/talmivo.html\")
    message(STATUS \"Installing: \${link} -> ${page_link}\")
    file(CREATE_LINK \"${page_link}\" \"\${link}\" SYMBOLIC)")
endif()
