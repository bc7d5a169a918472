# The resource script of carvelle.exe (and so of carvelle-player.exe): the version block whose
# three texts the stamping overwrites in place, so each is exactly 100 characters, blank
# padded, as in the Linux player's block; and the icon group MAINICON the stamping replaces.
set(CARVELLE_STAMPED_TEXT_LENGTH 100)
function(carvelle_padded_text out text)
    string(LENGTH "${text}" length)
    math(EXPR padding "${CARVELLE_STAMPED_TEXT_LENGTH} - ${length}")
    string(REPEAT " " ${padding} blanks)
    set(${out} "${text}${blanks}" PARENT_SCOPE)
endfunction()
carvelle_padded_text(CARVELLE_RC_COMPANY "Carvelle")
carvelle_padded_text(CARVELLE_RC_DESCRIPTION "Carvelle menu player")
carvelle_padded_text(CARVELLE_RC_COPYRIGHT "")
set(CARVELLE_RC_VERSION_NUMBERS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(CARVELLE_RC_ICON "${PROJECT_SOURCE_DIR}/src/app/program_files/Default.ico")
set(CARVELLE_RESOURCE_SCRIPT ${CMAKE_CURRENT_BINARY_DIR}/carvelle.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/carvelle.rc.in ${CARVELLE_RESOURCE_SCRIPT} @ONLY)
