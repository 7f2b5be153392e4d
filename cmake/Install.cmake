# cmake --install: the program, every asset (source and generated) and a desktop entry with its icon, in
# the FHS layout under the prefix (/usr/local unless --prefix says otherwise). The program finds the
# assets from its own place, so the prefix may be moved as a whole.
include(GNUInstallDirs)

install(TARGETS wildkart RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wildkart)
install(DIRECTORY ${WK_GENERATED_ASSETS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wildkart
        PATTERN "*.stamp" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/app/wildkart.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${WK_DESKTOP_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
