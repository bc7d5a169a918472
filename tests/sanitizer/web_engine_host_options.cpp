// Linked only into the sanitizer build's programs that can load the web browser module.
//
// Chromium inside libQt6WebEngineCore deletes some of its own objects through a pointer to a
// smaller type (seen in WebContentsAdapter's destructor: 88 bytes allocated, 24 passed to the
// sized delete). Both ends are in the system library, not in this project, and ASan cannot
// suppress this check by library, so these programs leave out the new/delete size check;
// every other check stays, and the programs without the web engine keep this one too.
// ASAN_OPTIONS from the environment still apply on top of this.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}
