# The Windows build: the core, the platform layer with its win32 implementation, the ui and the
# programs, and the tests that need no display, run under Wine. Qt Multimedia and WebEngine
# have no build for this kit, so the modules that load them are left out (their objects show
# their notice).

# The programs need only the Qt DLLs beside them: the GCC runtime and winpthread go inside.
# Qt's libraries are named by their import libraries' paths, so they stay DLLs.
add_link_options(-static)
add_compile_definitions(UNICODE _UNICODE)

enable_language(RC)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Test)
set(CMAKE_AUTOMOC ON)

# Programs built here that run during the build or as tests go through Wine.
set(CARVELLE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
get_target_property(carvelle_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(CARVELLE_QT_BIN_DIR ${carvelle_qt_core_dll} DIRECTORY)
get_filename_component(CARVELLE_QT_PLUGIN_DIR ${CARVELLE_QT_BIN_DIR}/../plugins ABSOLUTE)
# Wine sees this machine's root as drive Z:, and the search path wants Windows separators.
string(REPLACE "/" "\\" CARVELLE_QT_BIN_DIR_WINDOWS "Z:${CARVELLE_QT_BIN_DIR}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

add_subdirectory(src/core)
add_subdirectory(src/platform)
add_subdirectory(src/ui)
# Qt's headers dominate the ui's compile time; read once per batch of files, a cold build
# takes a fraction of it. A file whose file-local names (in its anonymous namespace) are also
# another file's compiles on its own: it goes on this list.
set_property(TARGET carvelle_ui PROPERTY UNITY_BUILD ON)
set_property(TARGET carvelle_ui PROPERTY UNITY_BUILD_BATCH_SIZE 16)
set(CARVELLE_UI_OWN_NAMES
    common/rich_text_document.cpp
    designer/grid/cell_editor.cpp
    designer/items/item_properties_panel.cpp
    designer/items/list_items_form.cpp
    designer/items/report_rows_form.cpp
    designer/main_form_project.cpp
    designer/main_form_publish.cpp
    designer/options/project_options_hint.cpp
    designer/publish/publish_form.cpp
    designer/surface/edit_form_input.cpp
    designer/template_palette.cpp
    launcher/launch_runner.cpp
    objects/flash_player_page.cpp
    objects/list_links.cpp
    objects/media_player_control.cpp
    objects/object_controls.cpp
    objects/shape_painter.cpp
    objects/slide_show_control.cpp
    objects/tree_view_control.cpp
    player/copy_then_open_action.cpp
    player/hint_window.cpp
    player/player_stages.cpp
    player/run_action.cpp
)
list(TRANSFORM CARVELLE_UI_OWN_NAMES PREPEND ${PROJECT_SOURCE_DIR}/src/ui/)
set_source_files_properties(${CARVELLE_UI_OWN_NAMES} DIRECTORY src/ui
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
add_subdirectory(src/app)
add_subdirectory(tests/core)
add_subdirectory(tests/windows)
