# The Debian package: scripts/package runs CPack's DEB generator over the install rules of packaging/.
# Library dependencies come from dpkg-shlibdeps; only what it cannot see, data the program loads at run time,
# is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Das Tessora-Team")
set(CPACK_PACKAGE_CONTACT "Das Tessora-Team <tessora@users.noreply.github.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://tessora.github.io/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal collection of named colours")
set(CPACK_PACKAGE_DESCRIPTION [[
Tessora keeps a personal collection of named colours in an SQLite file.
Every entry has a category, a palette, a name and three colours. The main
window lists, filters and searches the entries, shows a colour preview, adds
and deletes entries and copies colours to the clipboard as an integer, as hex
digits, as red, green and blue values or as a web colour (#RRGGBB). The
interface is German.

The package also holds tessora-db, the command-line tool that creates and
fills collections.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# German texts in Qt's own dialogs (colour chooser, message boxes) come from Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
