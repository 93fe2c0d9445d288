# Each Windows program carries the icon, its version (the project's) and the manifest.
function(tallis_windows_resources target description)
  set(TALLIS_RC_NAME ${target})
  set(TALLIS_RC_FILE ${target}.exe)
  set(TALLIS_RC_DESCRIPTION "${description}")
  set(TALLIS_RC_ICON ${CMAKE_SOURCE_DIR}/packaging/windows/tallis-reports.ico)
  set(TALLIS_RC_MANIFEST ${CMAKE_BINARY_DIR}/resources/${target}.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/tallis-reports.manifest.in
    ${TALLIS_RC_MANIFEST} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.rc.in
    ${CMAKE_BINARY_DIR}/resources/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/resources/${target}.rc)
  # windres does not see the files the .rc names.
  set_property(SOURCE ${CMAKE_BINARY_DIR}/resources/${target}.rc APPEND PROPERTY OBJECT_DEPENDS
    ${TALLIS_RC_ICON} ${TALLIS_RC_MANIFEST})
endfunction()
