# The wizard in the Windows build: the static Qt that scripts/windows/qt.sh builds once per
# machine (Debian's qt6-base source, cross-built), found in its cache folder; Debian's own
# moc, rcc and uic run on the build machine. Without it the wizard is left out, as on a Linux
# machine without Qt.
set(ORVANE_QT_WINDOWS "" CACHE PATH "The static Qt for Windows (scripts/windows/qt.sh --chemin)")
if(NOT EXISTS "${ORVANE_QT_WINDOWS}/.construit")
  execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/windows/qt.sh --chemin
    OUTPUT_VARIABLE orvane_qt_chemin OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(ORVANE_QT_WINDOWS "${orvane_qt_chemin}" CACHE PATH "The static Qt for Windows (scripts/windows/qt.sh --chemin)" FORCE)
endif()

if(ORVANE_QT_WINDOWS)
  # The toolchain looks for packages under the MinGW root only: Qt's folder is a second root.
  list(PREPEND CMAKE_FIND_ROOT_PATH ${ORVANE_QT_WINDOWS})
  set(QT_HOST_PATH /usr CACHE PATH "Qt's tools for the build machine (Debian's)")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Their CMake packages")
  find_package(Qt6 QUIET COMPONENTS Widgets)
endif()
if(NOT Qt6_FOUND)
  message(STATUS "Qt for Windows not built (scripts/deps --windows): the wizard migrmmex.exe is not built")
  return()
endif()
set(ORVANE_QT_WINDOWS_TROUVE ON)

# The pictures: QtSvg is not built for Windows, so the SVG artwork is rendered here to PNG,
# four times its size, scaled down by the program (cmake/IconeWindows.cmake found the tools).
file(GLOB orvane_svg CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/resources/images/*.svg)
set(orvane_images_qrc "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n")
set(orvane_png)
foreach(svg ${orvane_svg})
  get_filename_component(nom ${svg} NAME_WE)
  set(png ${orvane_images_dir}/images/${nom}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${orvane_images_dir}/images
    COMMAND ${ORVANE_RSVG} --zoom=4 --format=png --output=${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Image ${nom}.png")
  list(APPEND orvane_png ${png})
  string(APPEND orvane_images_qrc "    <file>images/${nom}.png</file>\n")
endforeach()
string(APPEND orvane_images_qrc "  </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT ${orvane_images_dir}/resources.qrc CONTENT "${orvane_images_qrc}")
# Named "resources" like the Linux build's, so that Q_INIT_RESOURCE(resources) holds on both.
qt6_add_resources(ORVANE_IMAGES_SOURCES ${orvane_images_dir}/resources.qrc)

# Qt's plugins, linked into each program: the Windows platform, the offscreen one (the window
# tests under Wine) and the platform's style.
function(orvane_plugins_qt cible)
  qt_import_plugins(${cible} INCLUDE Qt6::QWindowsIntegrationPlugin Qt6::QOffscreenIntegrationPlugin
                    Qt6::QWindowsVistaStylePlugin)
endfunction()
