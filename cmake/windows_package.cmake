# The Windows installer: `cpack` in a Windows build folder makes tallis-reports-VERSION-win64.exe
# with the program, its user guide and an uninstaller; it offers to add the program's folder to
# the user's PATH. With the desktop program it also holds the Qt DLLs and plugins that program
# loads (no others) and a Start-menu shortcut to it; it associates no file types.
install(TARGETS tallis-reports RUNTIME DESTINATION .)
if(TALLIS_DESKTOP)
  install(TARGETS tallis-reports-desktop RUNTIME DESTINATION .)
  tallis_install_qt_runtime()
  set(CPACK_PACKAGE_EXECUTABLES tallis-reports-desktop "Tallis Reports")
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)  # the programs are in the installed folder itself
  set(CPACK_NSIS_INSTALLED_ICON_NAME tallis-reports-desktop.exe)
endif()
install(DIRECTORY help/ DESTINATION help)

set(CPACK_GENERATOR NSIS64)
set(CPACK_PACKAGE_NAME tallis-reports)
set(CPACK_PACKAGE_VENDOR "Tallis Reports")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Monthly management reports of a franchise's sites")
set(CPACK_PACKAGE_FILE_NAME "tallis-reports-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tallis Reports")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "TallisReports")
set(CPACK_NSIS_PACKAGE_NAME "Tallis Reports")
set(CPACK_NSIS_DISPLAY_NAME "Tallis Reports ${PROJECT_VERSION}")
set(CPACK_NSIS_MODIFY_PATH ON)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_URL_INFO_ABOUT "https://tallisreports.co.nz")
set(CPACK_NSIS_CONTACT "support@tallisreports.co.nz")
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/packaging/windows/tallis-reports.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/packaging/windows/tallis-reports.ico)
set(CPACK_STRIP_FILES ON)
include(CPack)
