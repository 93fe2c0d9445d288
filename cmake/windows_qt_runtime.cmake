# The desktop program on Windows: Qt's DLLs and the few plugins it loads, and the compiler's runtime
# DLLs that Qt's DLLs need, beside each program that uses Qt (build folder and installed folder).

# Qt's DLLs use the compiler's runtime DLLs: the programs with Qt use the same ones rather than a
# second, static copy of the C++ runtime.
function(tallis_shared_runtime target)
  get_target_property(options ${target} LINK_OPTIONS)
  list(REMOVE_ITEM options -static -static-libgcc -static-libstdc++)
  set_target_properties(${target} PROPERTIES LINK_OPTIONS "${options}")
endfunction()

set(TALLIS_QT_DLLS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
# The window system, the window-less one for PDFs from the command line, the native style.
set(TALLIS_QT_PLATFORMS Qt6::QWindowsIntegrationPlugin Qt6::QOffscreenIntegrationPlugin)
set(TALLIS_QT_STYLES Qt6::QWindowsVistaStylePlugin)

# mingw-w64's (Debian keeps them with the compiler's libraries, MSYS2 beside the compiler).
set(TALLIS_RUNTIME_DLLS)
if(MINGW)
  get_filename_component(compiler_folder ${CMAKE_CXX_COMPILER} DIRECTORY)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      set(path ${compiler_folder}/${dll})
    endif()
    if(NOT EXISTS "${path}")
      message(FATAL_ERROR "The compiler's ${dll}, which Qt's DLLs need, was not found")
    endif()
    list(APPEND TALLIS_RUNTIME_DLLS ${path})
  endforeach()
endif()

# Copies what `target` needs to run beside it, so that it runs from the build folder (and under
# Wine) as it will from the installed one. `extra`: more Qt DLLs (Qt6::Test for the tests).
function(tallis_qt_runtime_beside target)
  set(dlls ${TALLIS_RUNTIME_DLLS})
  foreach(qt ${TALLIS_QT_DLLS} ${ARGN})
    list(APPEND dlls $<TARGET_FILE:${qt}>)
  endforeach()
  set(platforms)
  foreach(plugin ${TALLIS_QT_PLATFORMS})
    list(APPEND platforms $<TARGET_FILE:${plugin}>)
  endforeach()
  set(styles)
  foreach(plugin ${TALLIS_QT_STYLES})
    list(APPEND styles $<TARGET_FILE:${plugin}>)
  endforeach()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dlls} $<TARGET_FILE_DIR:${target}>
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/platforms
      $<TARGET_FILE_DIR:${target}>/styles
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${platforms} $<TARGET_FILE_DIR:${target}>/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${styles} $<TARGET_FILE_DIR:${target}>/styles
    VERBATIM)
endfunction()

function(tallis_install_qt_runtime)
  foreach(qt ${TALLIS_QT_DLLS})
    install(FILES $<TARGET_FILE:${qt}> DESTINATION .)
  endforeach()
  install(FILES ${TALLIS_RUNTIME_DLLS} DESTINATION .)
  foreach(plugin ${TALLIS_QT_PLATFORMS})
    install(FILES $<TARGET_FILE:${plugin}> DESTINATION platforms)
  endforeach()
  foreach(plugin ${TALLIS_QT_STYLES})
    install(FILES $<TARGET_FILE:${plugin}> DESTINATION styles)
  endforeach()
endfunction()
