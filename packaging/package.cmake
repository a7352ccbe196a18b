# The Debian package (cpack -G DEB in a build tree; scripts/package builds and
# checks it). Library dependencies come from dpkg-shlibdeps; what it cannot
# see, because it is loaded or read at run time, is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${APP_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_VERSION ${APP_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR ${APP_MAKER})
set(CPACK_PACKAGE_CONTACT "${APP_MAKER} <${APP_MAKER_EMAIL}>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${APP_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_STRIP ${CMAKE_STRIP})
set(CPACK_PROGRAMS_DIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/strip_sections.cmake)

# CPack puts the summary first in the Description; the long text follows it
# and must not repeat it. Lines stay under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Shap value calculator for a game's item appearances")
set(CPACK_PACKAGE_DESCRIPTION [=[
A small desktop calculator for people who maintain a game's item database.
The game draws weapon and clothes appearances from numbered images in its
material files; the database stores a Shap value per item. Pick the material
file, type any image number of the wanted appearance, and read the Shap value
to enter in the database, plus how many images the file holds. The interface
is in Simplified Chinese.

The command-line companion zek-shape answers the same question without a
window, finds the images that give a Shap value, and reads whole CSV files.
]=])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Chinese text needs a CJK font, and the standard buttons (是/否) Qt's own
# translations; the click is optional, played only when ALSA is there (its
# library was renamed for the 64-bit time_t in Debian 13).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-wqy-microhei | fonts-wqy-zenhei | fonts-noto-cjk, qt6-translations-l10n")
# qt6-wayland: native on a Wayland desktop rather than through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libasound2t64 | libasound2, qt6-wayland")

include(CPack)
