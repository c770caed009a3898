# Packages made by CPack from the install rules: a .deb on Linux
# (`make package`) and a zip for Windows (`make windows-zip`).

set(TALMIVO_MAINTAINER "Talmivo developers <talmivo@example.org>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME talmivo)
set(CPACK_PACKAGE_VENDOR "Talmivo developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Reed-Solomon decoding worked out step by step, in Russian")
# The long description of the package, one paragraph per list entry line;
# CPack indents it as the Debian control file wants.
set(CPACK_PACKAGE_DESCRIPTION
  "Talmivo decodes one received word of the Reed-Solomon code of length 15 over
GF(16) with 6 check symbols, correcting up to three symbol errors, and writes
the whole worked solution in Russian to solution.txt: the check matrix, the
syndrome, the key equation solved by Sugiyama's method and by a
Berlekamp-Massey recursion, the roots of the error locator, the error values
and the corrected word, with every intermediate value and its formula.

It is meant for students and teachers of a coding-theory course. The package
also contains talmivo-task, which makes a different received word with a known
answer for every student of a class.")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME talmivo-${PROJECT_VERSION}-windows)
  # One folder in the zip, named like the zip itself.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TALMIVO_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The C and C++ runtime versions that the programs were linked against,
  # and the libraries talmivo-task links (libqrencode, libxlsxwriter),
  # found by dpkg-shlibdeps (package dpkg-dev).
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # A released .deb makes the sheets' QR codes, so it depends on libqrencode.
  if(TALMIVO_RELEASE AND NOT talmivo_qr)
    message(FATAL_ERROR "A release's talmivo-task makes QR codes, which need libqrencode "
      "(Debian: sudo apt-get install libqrencode-dev)")
  endif()
endif()

include(CPack)
