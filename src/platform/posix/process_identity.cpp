#include "platform/process_identity.h"

#include <unistd.h>

namespace carvelle {

// True only when the effective user id is 0.
bool RunningAsSuperuser() {
    return geteuid() == 0;
}

} // namespace carvelle
