# The Windows build: the core, the platform layer with its win32 implementation, the ui and the
# programs, and the tests that need no display, run under Wine. Qt Multimedia and WebEngine
# have no build for this kit, so the modules that load them are left out (their objects show
# their notice).

# The programs need only the Qt DLLs beside them: the GCC runtime and winpthread go inside.
add_link_options(-static-libgcc -static-libstdc++
                 -Wl,-Bstatic,--whole-archive -lwinpthread -Wl,--no-whole-archive,-Bdynamic)
add_compile_definitions(UNICODE _UNICODE)

enable_language(RC)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Test)
set(CMAKE_AUTOMOC ON)

# Programs built here that run during the build or as tests go through Wine.
set(CARVELLE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
get_target_property(carvelle_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(CARVELLE_QT_BIN_DIR ${carvelle_qt_core_dll} DIRECTORY)
get_filename_component(CARVELLE_QT_PLUGIN_DIR ${CARVELLE_QT_BIN_DIR}/../plugins ABSOLUTE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

add_subdirectory(src/core)
add_subdirectory(src/platform)
add_subdirectory(src/ui)
# Qt's headers dominate the ui's compile time; read once per batch, a cold build takes a
# fraction of it.
set_property(TARGET carvelle_ui PROPERTY UNITY_BUILD ON)
set_property(TARGET carvelle_ui PROPERTY UNITY_BUILD_BATCH_SIZE 16)
add_subdirectory(src/app)
add_subdirectory(tests/core)
add_subdirectory(tests/windows)
