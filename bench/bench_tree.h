/*
 * Builds a reproducible tree of incompressible random files, runs external commands, checks that a
 * copied tree matches its source, and times operations. A benchmark parses its Options, makes a
 * ScratchFolder, fills it with MakeBenchInput (MakeTree and WriteRandomFile, both fed by Random),
 * then times each Operation with TimeOnce, takes its Median and checks results with
 * RequireSameTree. Every error is thrown as Failure, so the ScratchFolder destructor still removes
 * the folder. Once CatchInterrupts has installed OnSignal, a signal only sets the shared
 * interrupted flag, which CheckInterrupted turns into a Failure at the next safe point.
 */
#pragma once

// What the benchmarks that copy trees share: a generated disc-like tree of random bytes,
// running system commands, checking a copied tree, and timing operations by their median.
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace carvelle::bench {

namespace fs = std::filesystem;

// Atomic because the signal handler writes it while the main flow reads it. Nothing here clears
// it, so once set, every later CheckInterrupted throws.
inline std::atomic<bool> interrupted{false};

// extern "C" gives it the C function type that sigaction expects.
extern "C" inline void OnSignal(int) {
    interrupted = true;
}

// Interruption is reported as a Failure too, so one catch handles both.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline void CheckInterrupted() {
    if (interrupted) {
        throw Failure("interrupted");
    }
}

// xoshiro256**: fast enough that generating the tree is bound by the disk, and its output
// does not compress, so no layer below can shortcut the copies.
class Random {
public:
    // Each of the four state words comes from adding a fixed increment to a running seed and
    // mixing the result. The same seed always yields the same sequence, which is what makes
    // MakeTree's output repeat from run to run.
    explicit Random(std::uint64_t seed) {
        for (auto& word : state_) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }
    std::uint64_t Next() {
        // The result is taken from state_[1] before the state is advanced.
        const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }
    // Uniform enough in [low, high] for sizing files.
    std::uint64_t Between(std::uint64_t low, std::uint64_t high) {
        // The range includes both ends: Between(0, 3) adds Next() % 4 to 0, giving 0 to 3.
        // MakeTree relies on this when it picks an index with size() - 1.
        return low + Next() % (high - low + 1);
    }
    void Fill(std::vector<std::uint8_t>& buffer, std::size_t size) {
        // Each Next() supplies 8 bytes, and the last copy is cut short. For size 13, i = 0 copies
        // 8 bytes and i = 8 copies 5. The buffer must hold at least size bytes.
        for (std::size_t i = 0; i < size; i += 8) {
            const std::uint64_t word = Next();
            std::memcpy(buffer.data() + i, &word, std::min<std::size_t>(8, size - i));
        }
    }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t state_[4];
};

// folders does not count the root.
struct TreeStats {
    std::uint64_t bytes = 0;
    std::size_t files = 0;
    std::size_t folders = 0;
};

inline void WriteRandomFile(const fs::path& path, std::uint64_t size, Random& random,
                            std::vector<std::uint8_t>& buffer) {
    // O_TRUNC overwrites a leftover file from an earlier run.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        throw Failure("cannot create " + path.string() + ": " + std::strerror(errno));
    }
    // Writes in chunks no larger than the buffer, each refilled with fresh bytes. With a 1 MB
    // buffer, a 2.5 MB file takes chunks of 1, 1 and 0.5 MB.
    while (size > 0) {
        const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(size, buffer.size()));
        random.Fill(buffer, chunk);
        std::size_t done = 0;
        // write may accept only part of a chunk, so the remainder is retried.
        while (done < chunk) {
            const ssize_t n = ::write(fd, buffer.data() + done, chunk - done);
            if (n < 0) {
                // errno is saved first because close may overwrite it.
                const int error = errno;
                ::close(fd);
                throw Failure("cannot write " + path.string() + ": " + std::strerror(error));
            }
            done += static_cast<std::size_t>(n);
        }
        size -= chunk;
    }
    ::close(fd);
}

// A tree shaped like a disc's content: thousands of small files (pages, scripts, icons),
// a few hundred medium ones (pictures, documents) and a few large ones (videos,
// installers), spread over nested folders.
inline TreeStats MakeTree(const fs::path& root, std::uint64_t totalBytes) {
    Random random(20240611);
    TreeStats stats;
    std::vector<fs::path> folders{root};
    std::vector<int> depth{0};
    fs::create_directories(root);
    // One folder per 8 MB on top of 12. For 300 MB, (300 << 20) >> 23 gives 37, so 49 folders are
    // made.
    const std::size_t folderCount = 12 + static_cast<std::size_t>(totalBytes >> 23);
    for (std::size_t i = 0; i < folderCount; ++i) {
        // The parent may be any folder made so far, the root included. Folders at depth 5 are
        // skipped, which caps nesting at five levels. The root is at depth 0 and always qualifies.
        std::size_t parent = static_cast<std::size_t>(random.Between(0, folders.size() - 1));
        while (depth[parent] >= 5) {
            parent = static_cast<std::size_t>(random.Between(0, folders.size() - 1));
        }
        // The index i makes every folder name unique.
        folders.push_back(folders[parent] / ("folder" + std::to_string(i)));
        depth.push_back(depth[parent] + 1);
        fs::create_directory(folders.back());
        ++stats.folders;
    }

    struct Band {
        double share;
        std::uint64_t low;
        std::uint64_t high;
        const char* extension;
    };
    // The shares add up to 1, so the three bands together cover totalBytes.
    const Band bands[] = {{0.10, 1 << 10, 12 << 10, ".htm"},         // small: 1-12 KB
                          {0.35, 100 << 10, 900 << 10, ".jpg"},      // medium: 100-900 KB
                          {0.55, 20ull << 20, 60ull << 20, ".avi"}}; // large: 20-60 MB
    std::vector<std::uint8_t> buffer(1 << 20);
    for (const Band& band : bands) {
        // For 300 MB the bands get 30, 105 and 165 MB.
        std::uint64_t left =
            static_cast<std::uint64_t>(static_cast<double>(totalBytes) * band.share);
        while (left > 0) {
            CheckInterrupted();
            // Capping at left makes a band's last file smaller than its range if needed, so each
            // band hits its share exactly. The size is never 0, because left > 0.
            const std::uint64_t size = std::min(left, random.Between(band.low, band.high));
            const fs::path& folder =
                folders[static_cast<std::size_t>(random.Between(0, folders.size() - 1))];
            // stats.files counts across all bands, so file names never collide.
            const fs::path file = folder / ("file" + std::to_string(stats.files) + band.extension);
            WriteRandomFile(file, size, random, buffer);
            stats.bytes += size;
            ++stats.files;
            left -= size;
        }
    }
    return stats;
}

// The benchmarks' input: a generated tree of about `sizeMb` MB and a player file of
// `playerBytes` random bytes, reported on standard output; the tree's figures.
inline TreeStats MakeBenchInput(const fs::path& tree, const fs::path& player, std::uint64_t sizeMb,
                                std::uint64_t playerBytes) {
    std::printf("generating %llu MB under %s ...\n", static_cast<unsigned long long>(sizeMb),
                tree.parent_path().c_str());
    std::fflush(stdout);
    // MB to bytes.
    const TreeStats stats = MakeTree(tree, sizeMb << 20);
    {
        // A separate generator, so the player's bytes do not depend on how much the tree consumed.
        Random random(7);
        std::vector<std::uint8_t> buffer(1 << 16);
        WriteRandomFile(player, playerBytes, random, buffer);
    }
    std::printf("tree: %.1f MB in %zu files and %zu folders\n",
                static_cast<double>(stats.bytes) / (1 << 20), stats.files, stats.folders);
    return stats;
}

// Runs a command without a shell and fails unless it exits with 0.
inline void Run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& part : command) {
        // execvp takes non-const pointers but does not change the strings. command outlives the
        // child's exec.
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw Failure("fork failed");
    }
    // If execvp returns, it failed. _Exit then ends the child without running exit handlers or
    // flushing stdio buffers copied from the parent, so buffered output is not printed twice.
    if (pid == 0) {
        ::execvp(argv[0], argv.data());
        std::_Exit(127);
    }
    int status = 0;
    // The signals from CatchInterrupts interrupt waitpid, because SA_RESTART is not set. Retrying
    // on EINTR still reaps the child.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw Failure("waitpid failed");
        }
    }
    // A child killed by a signal, or one that could not exec (127), also counts as failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string text;
        for (const std::string& part : command) {
            text += part + " ";
        }
        throw Failure("command failed: " + text);
    }
}

// Errors are swallowed because this runs in ScratchFolder's destructor, where a throw would
// terminate the program.
inline void RemoveAll(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// Every file below the folder with its size, for checking that extraction really happened.
inline std::map<std::string, std::uintmax_t> Listing(const fs::path& root) {
    std::map<std::string, std::uintmax_t> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Keys are relative to the root, so two trees at different places compare equal. Folders
        // map to 0, so the folder structure is compared too.
        const std::string relative = entry.path().lexically_relative(root).string();
        entries[relative] = entry.is_directory() ? 0 : entry.file_size();
    }
    return entries;
}

// The caller's buffers are reused across files. Opening failure on either side gives false.
inline bool SameContent(const fs::path& a, const fs::path& b, std::vector<char>& ba,
                        std::vector<char>& bb) {
    std::FILE* fa = std::fopen(a.c_str(), "rb");
    std::FILE* fb = std::fopen(b.c_str(), "rb");
    bool same = fa && fb;
    while (same) {
        const std::size_t na = std::fread(ba.data(), 1, ba.size(), fa);
        const std::size_t nb = std::fread(bb.data(), 1, bb.size(), fb);
        same = na == nb && std::memcmp(ba.data(), bb.data(), na) == 0;
        // Since na == nb here, 0 means both files ended together.
        if (na == 0) {
            break;
        }
    }
    if (fa) {
        std::fclose(fa);
    }
    if (fb) {
        std::fclose(fb);
    }
    return same;
}

inline void RequireSameTree(const fs::path& expected, const fs::path& actual) {
    // Names and sizes are compared first. Contents are then read only for entries with size > 0,
    // which skips folders and empty files.
    const auto want = Listing(expected);
    if (Listing(actual) != want) {
        throw Failure("the extracted tree differs from the source");
    }
    std::vector<char> ba(1 << 20);
    std::vector<char> bb(1 << 20);
    for (const auto& [relative, size] : want) {
        if (size > 0 && !SameContent(expected / relative, actual / relative, ba, bb)) {
            throw Failure("extracted file differs: " + relative);
        }
    }
}

struct Operation {
    Operation(std::string n, std::function<void()> p, std::function<void()> b)
        : name(std::move(n)), prepare(std::move(p)), body(std::move(b)) {}

    std::string name;
    std::function<void()> prepare; // untimed: clear the previous output
    std::function<void()> body;    // timed
    std::vector<double> seconds;

    // The copy leaves seconds in run order. {3,1,2} gives 2; {4,1,3,2} gives (2 + 3) / 2 = 2.5.
    double Median() const {
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
};

inline double TimeOnce(Operation& op) {
    op.prepare();
    // Flush what earlier steps left dirty so it is not charged to this one.
    ::sync();
    // Checked before and after the body, so a run cut short by a signal throws instead of being
    // recorded as a fast time.
    CheckInterrupted();
    const auto start = std::chrono::steady_clock::now();
    op.body();
    const auto stop = std::chrono::steady_clock::now();
    CheckInterrupted();
    return std::chrono::duration<double>(stop - start).count();
}

// A fresh folder for one run's tree and outputs, removed at the end, also on failure.
class ScratchFolder {
public:
    explicit ScratchFolder(const fs::path& parent) {
        if (!fs::is_directory(parent)) {
            throw Failure(parent.string() + " is not a folder");
        }
        // The process id in the name keeps concurrent runs apart. An existing path is refused, so
        // the destructor only ever removes a folder this object created.
        path_ = parent / ("carvelle-bench-" + std::to_string(::getpid()));
        if (fs::exists(path_)) {
            throw Failure(path_.string() + " already exists");
        }
        fs::create_directories(path_);
    }
    ~ScratchFolder() { RemoveAll(path_); }
    // Not copyable, so no two objects remove the same folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// The options every tree benchmark takes.
struct Options {
    fs::path dir = fs::temp_directory_path();
    std::uint64_t sizeMb = 300;
    int repeat = 3;
};

// For --help, the purpose text is printed in the error's place.
[[noreturn]] inline void Usage(const char* program, const char* error) {
    std::fprintf(stderr,
                 "%s\nusage: %s [--dir FOLDER] [--size-mb N] [--repeat N]\n"
                 "  --dir      where the scratch folder is made (default: temporary folder)\n"
                 "  --size-mb  size of the generated tree\n"
                 "  --repeat   timed runs of each operation; the median is used (default 3)\n",
                 error, program);
    std::exit(2);
}

// Every option takes a value. --size-mb must be 1 to 100000 and --repeat 1 to 100; anything else
// ends in Usage. For example, "--repeat 0" and "--size-mb 12x" are both rejected. --dir accepts
// any text.
inline Options ParseOptions(int argc, char** argv, const char* program, const char* purpose,
                            std::uint64_t sizeMb) {
    Options options;
    options.sizeMb = sizeMb;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(program, purpose);
        }
        if (i + 1 >= argc) {
            Usage(program, ("missing value for " + arg).c_str());
        }
        const std::string value = argv[++i];
        char* end = nullptr;
        const long long number = std::strtoll(value.c_str(), &end, 10);
        // At least one digit must be read, and nothing may follow it.
        const bool isNumber = end != value.c_str() && *end == '\0';
        if (arg == "--dir") {
            options.dir = value;
        } else if (arg == "--size-mb" && isNumber && number >= 1 && number <= 100000) {
            options.sizeMb = static_cast<std::uint64_t>(number);
        } else if (arg == "--repeat" && isNumber && number >= 1 && number <= 100) {
            options.repeat = static_cast<int>(number);
        } else {
            Usage(program, ("bad option: " + arg + " " + value).c_str());
        }
    }
    return options;
}

// Stops the timed work cleanly on Ctrl-C and termination.
inline void CatchInterrupts() {
    // Value-initialised, so sa_flags is 0 and the mask is empty. Without SA_RESTART, blocking
    // calls return EINTR, which Run handles. Without SA_RESETHAND, the handler stays installed, so
    // a second Ctrl-C only sets the flag again.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace carvelle::bench
