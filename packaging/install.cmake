# What `cmake --install` puts where, and the Debian package `cpack` makes of
# it. The fonts and images are inside the binary (Qt resources); on Linux
# the menu entry, the icon and the licence texts go beside it. Windows is
# deployed with windeployqt instead (docs/windows.md).
include(GNUInstallDirs)
# Installing (and cpack) takes the build as it is rather than first building
# every test and benchmark: scripts/package builds before it packages.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

if(UNIX AND NOT APPLE)
  set(TAZORA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tazora)
  # The menu entry, the icon and the software centres' metadata are named
  # after the app id (the one in src/core/app_id.h).
  set(TAZORA_APP_ID io.github.tazora.tazora)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/${TAZORA_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/${TAZORA_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 16 24 32 48 64 128 256 512)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/tazora-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME ${TAZORA_APP_ID}.png)
  endforeach()
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/tazora.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${TAZORA_APP_ID}.svg)
  # The manual page and the package's changelog go in gzipped (-n: no name
  # or time inside, so the same text gives the same file).
  find_program(TAZORA_GZIP gzip REQUIRED)
  set(TAZORA_GZIPPED)
  foreach(pair "tazora.1:tazora.1" "changelog:changelog.Debian")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 target)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${target}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/${source}
        ${CMAKE_BINARY_DIR}/packaging/${target}
      COMMAND ${TAZORA_GZIP} -9nf ${CMAKE_BINARY_DIR}/packaging/${target}
      DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${source} VERBATIM)
    list(APPEND TAZORA_GZIPPED ${CMAKE_BINARY_DIR}/packaging/${target}.gz)
  endforeach()
  add_custom_target(tazora_gzipped ALL DEPENDS ${TAZORA_GZIPPED})
  install(FILES ${CMAKE_BINARY_DIR}/packaging/tazora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz DESTINATION ${TAZORA_DOC_DIR})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tazora)
  file(GLOB TAZORA_LICENCE_TEXTS ${PROJECT_SOURCE_DIR}/assets/fonts/*.txt)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${TAZORA_LICENCE_TEXTS}
    DESTINATION ${TAZORA_DOC_DIR})
endif()

set(CPACK_PACKAGE_NAME tazora)
set(CPACK_PACKAGE_VENDOR "Tazora")
set(CPACK_PACKAGE_CONTACT "Tazora developers <developers@tazora.github.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Read and count the morning and evening azkar")
set(CPACK_PACKAGE_DESCRIPTION
  "Tazora is an app for reading and counting azkar: the morning and evening
remembrances and lists of your own, in Arabic and right to left. It keeps
today's count of every zikr, moves on by itself when one is complete and
starts afresh every day; everything stays on the device.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Shared libraries come from dpkg-shlibdeps; the QML modules are loaded at
# run time, so they are named here (the imports of src/ and of the Material
# style; dialogs and the folder model for the file dialog), and Qt's own
# Arabic texts for the buttons it draws itself; so is libgeonames, which
# the city search loads when it is first used.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libgeonames0, qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, \
qml6-module-qtquick, qml6-module-qtquick-templates, qml6-module-qtquick-controls, \
qml6-module-qtquick-layouts, qml6-module-qtquick-window, qml6-module-qtquick-dialogs, \
qml6-module-qt-labs-folderlistmodel, qml6-module-qtquick-shapes, qt6-translations-l10n")
# Without them Qt has no OpenGL under X and draws nothing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, qt6-qpa-plugins")
include(CPack)
