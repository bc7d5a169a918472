/*
 * Keeps the byte counts under a mutex and reports them through the callback. Each updating method
 * copies done and total inside the lock and calls Notify only after leaving it, so a callback may
 * call Done() or Total() without deadlocking. The cancel flag is atomic and is read without the
 * lock.
 */
#include "progress.h"

namespace carvelle {

void Progress::SetTotal(std::uint64_t total) {
    std::uint64_t done = 0;
    {
        std::lock_guard lock(mutex_);
        total_ = total;
        done = done_;
    }
    Notify(done, total);
}

void Progress::Advance(std::uint64_t bytes) {
    ThrowIfCancelled();
    std::uint64_t done = 0;
    std::uint64_t total = 0;
    {
        std::lock_guard lock(mutex_);
        done_ += bytes;
        done = done_;
        total = total_;
    }
    Notify(done, total);
}

void Progress::SetDone(std::uint64_t done) {
    std::uint64_t total = 0;
    {
        std::lock_guard lock(mutex_);
        done_ = done;
        total = total_;
    }
    Notify(done, total);
}

void Progress::Reset() {
    std::lock_guard lock(mutex_);
    cancelled_ = false;
    done_ = 0;
    total_ = 0;
}

void Progress::ThrowIfCancelled() const {
    if (cancelled_) {
        throw OperationCancelled{};
    }
}

std::uint64_t Progress::Done() const {
    std::lock_guard lock(mutex_);
    return done_;
}

std::uint64_t Progress::Total() const {
    std::lock_guard lock(mutex_);
    return total_;
}

void Progress::Notify(std::uint64_t done, std::uint64_t total) {
    if (callback_) {
        callback_(done, total);
    }
}

void MeteredStream::Write(const void* data, std::size_t size) {
    progress_.ThrowIfCancelled();
    inner_.Write(data, size);
    // The bytes are counted only after the inner write has returned, so a failed write never shows
    // as done.
    progress_.Advance(size);
}

} // namespace carvelle
