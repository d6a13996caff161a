# The library and its window module, its public headers, its CMake package and pkg-config file, the program in
# both builds, and the launchers beside the library, where it looks for them and for its module. The build
# folder is a CMake package, too.
include(CMakePackageConfigHelpers)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/KavinaReport)
file(RELATIVE_PATH library_from_program ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
# The build tree has the install's layout, so its programs take the same search path: the one that the
# build would give ends in an empty element, which makes the loader search the current folder.
set_target_properties(kavina-report kavina-report-windows PROPERTIES INSTALL_RPATH $ORIGIN/${library_from_program}
                                                                    BUILD_WITH_INSTALL_RPATH ON)
set_target_properties(kavina_report_windows PROPERTIES INSTALL_RPATH $ORIGIN BUILD_WITH_INSTALL_RPATH ON)
set_target_properties(kavina_report PROPERTIES EXPORT_NAME Report)

install(TARGETS kavina_report EXPORT KavinaReport INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS kavina-report kavina-report-windows)
install(TARGETS kavina_report_windows KelRp50C KelRd50C DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY include/kavina TYPE INCLUDE)

write_basic_package_version_file(KavinaReportConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KavinaReportConfigVersion.cmake DESTINATION ${package_folder})
install(EXPORT KavinaReport NAMESPACE Kavina:: FILE KavinaReportConfig.cmake DESTINATION ${package_folder})
export(EXPORT KavinaReport NAMESPACE Kavina:: FILE ${PROJECT_BINARY_DIR}/KavinaReportConfig.cmake)

# The prefix is found from the file's own place, so that a staged or moved installation still works.
set(pkgconfig_folder ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH prefix_from_pkgconfig ${CMAKE_INSTALL_PREFIX}/${pkgconfig_folder} ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" prefix_from_pkgconfig ${prefix_from_pkgconfig})
file(RELATIVE_PATH libdir_from_prefix ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_LIBDIR})
file(RELATIVE_PATH includedir_from_prefix ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/kavina-report.pc @ONLY CONTENT [[prefix=${pcfiledir}/@prefix_from_pkgconfig@
libdir=${prefix}/@libdir_from_prefix@
includedir=${prefix}/@includedir_from_prefix@

Name: Kavina Report
Description: Banded reports for Czech accounting: fill, preview, print and export to PDF
Version: @PROJECT_VERSION@
Libs: -L${libdir} -lkavina-report
Cflags: -I${includedir}
]])
install(FILES ${PROJECT_BINARY_DIR}/kavina-report.pc DESTINATION ${pkgconfig_folder})
