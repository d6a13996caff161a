# The library and its window module, its public headers and CMake package, the program in both builds, and
# the launchers beside the library.
include(CMakePackageConfigHelpers)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/KavinaReport)
file(RELATIVE_PATH library_from_program ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
# The build tree has the install's layout, so its programs take the same search path: the one that the
# build would give ends in an empty element, which makes the loader search the current folder.
set_target_properties(kavina-report kavina-report-windows PROPERTIES INSTALL_RPATH $ORIGIN/${library_from_program}
                                                                    BUILD_WITH_INSTALL_RPATH ON)
set_target_properties(kavina_report_windows PROPERTIES INSTALL_RPATH $ORIGIN BUILD_WITH_INSTALL_RPATH ON)
set_target_properties(kavina_report PROPERTIES EXPORT_NAME Report)
target_compile_features(kavina_report INTERFACE cxx_std_20)

install(TARGETS kavina_report EXPORT KavinaReport INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS kavina-report kavina-report-windows)
install(TARGETS kavina_report_windows KelRp50C KelRd50C DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY include/kavina TYPE INCLUDE)

write_basic_package_version_file(KavinaReportConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KavinaReportConfigVersion.cmake DESTINATION ${package_folder})
install(EXPORT KavinaReport NAMESPACE Kavina:: FILE KavinaReportConfig.cmake DESTINATION ${package_folder})
