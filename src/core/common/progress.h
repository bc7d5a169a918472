#pragma once

#include "stream.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace carvelle {

// Raised through the writers when the user cancels. It is no std::exception on purpose: no
// reader's or writer's handler takes it for a failure to report.
struct OperationCancelled {};

// Counts the bytes a long operation has written against the total it expects, and carries a
// Cancel from another thread. Advance() raises OperationCancelled once cancelled, so a writer
// stops at its next block.
class Progress {
public:
    using Callback = std::function<void(std::uint64_t done, std::uint64_t total)>;

    Progress() = default;
    explicit Progress(Callback callback) : callback_(std::move(callback)) {}

    void SetTotal(std::uint64_t total);
    void Advance(std::uint64_t bytes);
    // For work measured from outside (the size of a growing file).
    void SetDone(std::uint64_t done);
    // Ready for another run: nothing done, not cancelled.
    void Reset();
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }
    void ThrowIfCancelled() const;
    std::uint64_t Done() const;
    std::uint64_t Total() const;

private:
    void Notify(std::uint64_t done, std::uint64_t total);

    Callback callback_;
    std::atomic<bool> cancelled_{false};
    mutable std::mutex mutex_;
    std::uint64_t done_ = 0;
    std::uint64_t total_ = 0;
};

// Passes every write on to another stream and counts it.
class MeteredStream final : public Stream {
public:
    MeteredStream(Stream& inner, Progress& progress) : inner_(inner), progress_(progress) {}
    std::size_t ReadSome(void* buffer, std::size_t size) override {
        return inner_.ReadSome(buffer, size);
    }
    void Write(const void* data, std::size_t size) override;
    std::uint64_t Position() const override { return inner_.Position(); }
    void Seek(std::uint64_t position) override { inner_.Seek(position); }
    std::uint64_t Size() const override { return inner_.Size(); }

private:
    Stream& inner_;
    Progress& progress_;
};

} // namespace carvelle
