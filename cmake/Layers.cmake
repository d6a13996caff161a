# How a folder of src/ becomes a target. See docs/architecture.md.

set(KAVINA_STANDARD_HEADERS <algorithm> <array> <functional> <map> <memory> <optional> <ranges> <span>
    <string> <string_view> <unordered_map> <variant> <vector>)

# kavina_precompiled_header(NAME LINKS target... HEADERS header...)
# A target that only carries a precompiled header for others to reuse.
function(kavina_precompiled_header name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS;HEADERS")
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    target_precompile_headers(${name} PRIVATE ${KAVINA_STANDARD_HEADERS} ${arg_HEADERS})
endfunction()

# kavina_layer_visibility(TARGET WINDOWS)
# The window module calls into the library, which therefore exports what its layers define: as protected
# symbols, which each binds within itself, while KAVINA_API makes the public ones default. A window layer's
# symbols are default, so that the module takes what both define, such as an inline function's statics,
# from the library.
function(kavina_layer_visibility target windows)
    if(windows)
        set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET default)
    else()
        set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET protected)
    endif()
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
endfunction()

# kavina_layer(NAME [WINDOWS] [ON layer...] [PUBLIC target...] [PRIVATE target...] [PACKAGES pkg-config name...])
# Makes the static library kavina_NAME of every source below the current folder. PRIVATE and PACKAGES
# stay hidden from the layers above. WINDOWS marks a layer that may use QtWidgets and moc.
function(kavina_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOWS" "" "ON;PUBLIC;PRIVATE;PACKAGES")
    set(target kavina_${name})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    add_library(${target} STATIC CMakeLists.txt ${sources})
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX VISIBILITY_INLINES_HIDDEN OFF)
    kavina_layer_visibility(${target} ${arg_WINDOWS})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)

    list(TRANSFORM arg_ON PREPEND kavina_)
    target_link_libraries(${target} PUBLIC ${arg_ON} ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    if(arg_PACKAGES)
        pkg_check_modules(${name}_packages REQUIRED IMPORTED_TARGET GLOBAL ${arg_PACKAGES})
        target_link_libraries(${target} PRIVATE PkgConfig::${name}_packages)
    endif()

    if(arg_WINDOWS)
        # moc 6.4 cannot parse <concepts>; its include guard keeps that header out.
        set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOMOC_MOC_OPTIONS "-D_GLIBCXX_CONCEPTS")
        # moc runs again only when a file that it knows changes, so a new header must change a list file.
        file(CONFIGURE OUTPUT sources.cmake CONTENT "# ${sources}\n")
        include(${CMAKE_CURRENT_BINARY_DIR}/sources.cmake)
        target_precompile_headers(${target} REUSE_FROM kavina_widgets_header)
    else()
        target_precompile_headers(${target} REUSE_FROM kavina_core_header)
    endif()
endfunction()
