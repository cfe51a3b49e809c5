# The Debian package: `cpack -G DEB` in a build folder. Its dependencies come
# from the shared libraries the programs link (dpkg-shlibdeps); printing needs
# the print service's client, which a user who only saves reports can do without.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "ZIDIVIR2 maintainers <maintainers@zidivir2.invalid>")
# Lines of the extended description stay under 80 columns, as Debian wants.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "viruslist shows the virus list of a pair of virus data files in a terminal:"
  "browse the viruses by category, read each one's details, delete definitions"
  "behind an optional password, and print or save the list as text. It runs"
  "the product's own library on a small Windows 3.1 runtime. mkdefs writes"
  "data file pairs of any size; a sample pair comes with the package.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS cups-client)
set(CPACK_STRIP_FILES ON)
include(CPack)
