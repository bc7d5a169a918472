#include "platform/child_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

namespace carvelle {
namespace {

// What the loader relies on: the child's arguments and exit status come through, and a stop
// request to the waiting process reaches the child while the caller lives on.
TEST(ChildProcessTest, StatusArgumentsAndStopRequestsPassThrough) {
    struct Case {
        const char* what;
        std::string script;
        int status;
    };
    const Case cases[] = {
        {"exit status", "exit 3", 3},
        {"arguments in order", "[ \"$0\" = name ] && [ \"$1\" = 'two words' ] && [ $# = 1 ]", 0},
        {"ended by a signal", "kill -KILL $$", 128 + SIGKILL},
        // The child asks its parent to stop; the parent passes it on and waits for the child.
        {"stop request passed on", "trap 'exit 9' TERM; kill -TERM $PPID; sleep 30 & wait", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int error = 0;
        EXPECT_EQ(RunAndWait("/bin/sh", {"sh", "-c", c.script, "name", "two words"}, error),
                  c.status);
        EXPECT_EQ(error, 0);
    }
    int error = 0;
    EXPECT_EQ(RunAndWait("/nonexistent/program", {"program"}, error), -1);
    EXPECT_EQ(error, ENOENT);
}

} // namespace
} // namespace carvelle
