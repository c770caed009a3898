# What a user gets: the two programs, the guides and the example code.txt.
#
# On Linux and macOS the usual tree: bin/ and share/doc/talmivo/. For
# Windows everything lies in one folder, because talmivo reads code.txt from
# the folder it runs in: a student unzips it and double-clicks talmivo.exe.
# There the Russian guide goes as guide-ru.txt, in the form Notepad shows
# correctly (UTF-8 with a byte order mark, CR LF).

set(talmivo_guides README.md)
# The guides are optional while they are being written.
file(GLOB talmivo_doc_guides CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/docs/guide*.md)
list(SORT talmivo_doc_guides)
list(APPEND talmivo_guides ${talmivo_doc_guides})

if(WIN32)
  install(TARGETS talmivo talmivo-task RUNTIME DESTINATION .)
  install(FILES examples/code.txt DESTINATION .)
  set(guide_ru ${PROJECT_SOURCE_DIR}/docs/guide.ru.md)
  if(EXISTS ${guide_ru})
    set(guide_txt ${PROJECT_BINARY_DIR}/guide-ru.txt)
    add_custom_command(OUTPUT ${guide_txt}
      COMMAND ${CMAKE_COMMAND} -DIN=${guide_ru} -DOUT=${guide_txt}
              -P ${PROJECT_SOURCE_DIR}/cmake/windows-text.cmake
      DEPENDS ${guide_ru} ${PROJECT_SOURCE_DIR}/cmake/windows-text.cmake
      COMMENT "Converting the Russian guide for Notepad")
    add_custom_target(guide_txt ALL DEPENDS ${guide_txt})
    install(FILES ${guide_txt} DESTINATION .)
  endif()
else()
  include(GNUInstallDirs)
  install(TARGETS talmivo talmivo-task RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${talmivo_guides} examples/code.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
