// Linked only into the sanitizer build's programs that show windows.
//
// On X11, Qt's GLX support has glvnd load Mesa's software driver, which leaks a block of its
// own. The driver is unloaded with the display before LeakSanitizer looks, so the leak's frames
// would have no module name for a suppression to match: the driver is kept loaded to the end
// (marked never to unload, once the application goes down), and lsan.supp names it.
#include <QCoreApplication>

#include <dlfcn.h>

namespace {

void KeepGlDriverLoaded() {
    // Only a driver that is loaded already: RTLD_NOLOAD loads nothing new.
    for (const char* driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                               "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
        dlopen(driver, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

// Post routines run as the application is destroyed, before its display connection closes.
const bool registered = (qAddPostRoutine(KeepGlDriverLoaded), true);

} // namespace
