#pragma once

#include "stream.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace carvelle {

// Writes a file the user keeps without ever leaving it half-written: the bytes go to a new
// file beside the target, which replaces the target only on Commit(). Without a commit the
// new file is removed and the old one stays as it was.
class SafeFileWriter {
public:
    explicit SafeFileWriter(std::filesystem::path target);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Creates the new file afresh. A stale file or a symbolic link left at its name is
    // removed first (a link's target is never opened); on failure OpenError() holds the
    // system's error number.
    bool Open();
    int OpenError() const { return file_.OpenError(); }
    carvelle::Stream& Stream();
    const std::filesystem::path& TemporaryPath() const { return temporary_; }
    // Flushes, closes and renames into place; throws StreamError on failure.
    void Commit();
    // The new file takes the permissions of the one it replaces (an executable stays one).
    void KeepTargetPermissions() { keepPermissions_ = true; }

private:
    class LimitedStream;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    FileStream file_;
    std::unique_ptr<LimitedStream> limited_;
    bool opened_ = false;
    bool committed_ = false;
    bool keepPermissions_ = false;
};

// Writes `bytes` as the whole new content of `target` through a SafeFileWriter; false, with
// the system's error number (0 when there is none), leaves the old file whole.
bool WriteWholeFile(const std::filesystem::path& target, std::string_view bytes, int& error);

// Copies the regular file `from` over `target` through a SafeFileWriter, so a symbolic link at
// `target` is replaced and never written through; the copy keeps the permissions of `from`
// (an executable stays one) and is writable by its owner. False, with the system's error
// number or an own cause, leaves the old file whole.
bool CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& target,
                       int& error);

// For fault-injection tests: while one lives, every SafeFileWriter opened on this thread
// accepts `bytes` bytes in all and then fails its writes as a full disk does.
class ScopedWriteLimit {
public:
    explicit ScopedWriteLimit(std::uint64_t bytes);
    ~ScopedWriteLimit();
    ScopedWriteLimit(const ScopedWriteLimit&) = delete;
    ScopedWriteLimit& operator=(const ScopedWriteLimit&) = delete;

private:
    std::optional<std::uint64_t> previous_;
};

} // namespace carvelle
