/*
 * Runs a child program and waits for it, forwarding stop signals to it. The four signals are
 * blocked before spawning, and the child starts with the earlier mask and default handling. A
 * forwarding handler is then installed and the signals are unblocked. After the wait, the old
 * handlers come back and any pending copies are drained before the mask is restored. g_child is
 * the only state shared with the handler and is zero outside a wait.
 */
#include "platform/child_process.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace carvelle {

namespace {

// Terminate, interrupt, hang-up and quit: the signals blocked, forwarded and drained, always as
// one set.
constexpr int kPassedOn[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// Read inside the signal handler, so it must be a lock-free atomic; 0 means there is no child to
// forward to.
std::atomic<pid_t> g_child{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

void PassOn(int signal) {
    const pid_t child = g_child.load();
    if (child > 0) {
        ::kill(child, signal);
    }
}

// Pairs posix_spawnattr_init with destroy so every return path frees the attributes; copying is
// barred because the object is used by address.
class SpawnAttributes {
public:
    SpawnAttributes() { ::posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

} // namespace

int RunAndWait(const std::string& program, const std::vector<std::string>& arguments, int& error) {
    sigset_t passed;
    sigemptyset(&passed);
    for (const int signal : kPassedOn) {
        sigaddset(&passed, signal);
    }
    // Held back until the child's number is known, so that none is lost in between; the
    // child starts with the mask and the dispositions this process had.
    sigset_t previous;
    ::pthread_sigmask(SIG_BLOCK, &passed, &previous);
    // Signals in `passed` are reset to their default action in the child, whatever handler this
    // process has installed.
    SpawnAttributes attributes;
    ::posix_spawnattr_setsigmask(attributes.get(), &previous);
    ::posix_spawnattr_setsigdefault(attributes.get(), &passed);
    ::posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // argv points into `arguments`, which must stay unchanged until posix_spawn returns; the null
    // pointer ends the list.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        ::posix_spawn(&child, program.c_str(), nullptr, attributes.get(), argv.data(), environ);
    // posix_spawn returns its error number rather than setting errno; no handler is installed yet,
    // so only the mask needs restoring.
    if (spawned != 0) {
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        error = spawned;
        return -1;
    }

    // Stored before the handlers are installed and the mask is lifted, so a signal held back until
    // then already finds the child.
    g_child.store(child);
    struct sigaction passOn {};
    passOn.sa_handler = PassOn;
    sigemptyset(&passOn.sa_mask);
    struct sigaction before[std::size(kPassedOn)]{};
    for (std::size_t i = 0; i < std::size(kPassedOn); ++i) {
        ::sigaction(kPassedOn[i], &passOn, &before[i]);
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);

    int status = 0;
    pid_t waited = 0;
    // A forwarded signal can interrupt waitpid with EINTR; the wait restarts until the child's
    // status is collected.
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    const int waitError = waited < 0 ? errno : 0;

    ::pthread_sigmask(SIG_BLOCK, &passed, nullptr);
    for (std::size_t i = 0; i < std::size(kPassedOn); ++i) {
        ::sigaction(kPassedOn[i], &before[i], nullptr);
    }
    g_child.store(0);
    // What came after the child ended was meant for it too; the caller's own dispositions
    // must not end the caller before it has tidied up.
    const timespec now{};
    // A zero timeout makes sigtimedwait return at once; each call takes one pending signal, so the
    // loop ends when none is left.
    while (::sigtimedwait(&passed, nullptr, &now) > 0) {
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);

    if (waited < 0) {
        error = waitError;
        return -1;
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    // Example: a child ended by SIGTERM (15) gives 143; any other status gives 1.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
}

} // namespace carvelle
