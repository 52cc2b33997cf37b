# `make package`: a .deb whose Depends dpkg-shlibdeps works out from the installed program,
# plus what it loads at run time without linking it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tintmill)
set(CPACK_PACKAGE_VENDOR "The Tintmill developers")
set(CPACK_PACKAGE_CONTACT "The Tintmill developers <developers@tintmill.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colours, HTML characters, icons and images for hand-written web pages")
# dpkg shows the long description as it is laid out here: lines of at most 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "Tintmill gathers the little jobs that writing web pages by hand needs:\n"
  "a colour mixer, the HTML colour names, browser palettes, a screen colour\n"
  "picker, a map of HTML characters, icon extraction, button images, image\n"
  "sizes, BMP/JPEG conversion, a web page of chosen images and a screen\n"
  "copy. Every result goes to the clipboard or to a file.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tintmill.org/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 and Wayland platform plugins, the SVG image plugin and the fonts that stand in for the designed ones are loaded, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, libqt6svg6, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
