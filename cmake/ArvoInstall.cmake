# Installs the shared library, the public header, a pkg-config file and a CMake package,
# the way Linux C libraries are consumed (pkg-config arvocmd, or find_package(ArvoCmd)).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The target names its include folder itself (src/CMakeLists.txt); an INCLUDES DESTINATION here
# would list it a second time in the installed targets file.
install(TARGETS ArvoCmd64 EXPORT ArvoCmdTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES "${PROJECT_SOURCE_DIR}/include/ArvoCmd.h" DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

configure_file("${PROJECT_SOURCE_DIR}/cmake/arvocmd.pc.in" "${PROJECT_BINARY_DIR}/arvocmd.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/arvocmd.pc" DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(EXPORT ArvoCmdTargets NAMESPACE ArvoCmd:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ArvoCmd)
configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/ArvoCmdConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/ArvoCmdConfig.cmake" INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ArvoCmd)
write_basic_package_version_file("${PROJECT_BINARY_DIR}/ArvoCmdConfigVersion.cmake"
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/ArvoCmdConfig.cmake" "${PROJECT_BINARY_DIR}/ArvoCmdConfigVersion.cmake"
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ArvoCmd)

# The view library, in a private folder beside the library (as plug-in modules are installed), where
# the library looks for it; a build without the views installs none.
if(TARGET ArvoCmdUi)
  install(TARGETS ArvoCmdUi LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/${ARVO_UI_LIBRARY_FOLDER})
endif()

# The controller simulator goes with the library, so that a host can be tried without hardware.
install(TARGETS arvo-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# `cmake --build B --target uninstall` removes what the last `cmake --install B` installed.
add_custom_target(uninstall
  COMMAND "${CMAKE_COMMAND}" "-DARVO_INSTALL_MANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt"
          -P "${PROJECT_SOURCE_DIR}/cmake/ArvoUninstall.cmake"
  VERBATIM)
