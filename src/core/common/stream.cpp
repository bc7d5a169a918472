/*
 * Implements the byte streams and the little-endian scalar helpers that readers and writers share.
 * FileStream wraps a C FILE from the native open helpers, tracks position and size itself, and
 * throws StreamError with errno on each failed call. Adopt is the common end of Open and CreateIn:
 * it replaces any earlier file, sets buffering, and measures the size of files that were not just
 * created. The scalar readers go through ReadExact, so a short read becomes a StreamError.
 */
#include "stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace carvelle {

std::uint64_t Stream::Remaining() const {
    const auto size = Size();
    const auto position = Position();
    // Returns 0 instead of wrapping around when the position lies past the end.
    return position < size ? size - position : 0;
}

void Stream::ReadExact(void* buffer, std::size_t size) {
    // A short read throws with error number 0, marking it as truncated data rather than a system
    // failure.
    if (ReadSome(buffer, size) != size) {
        throw StreamError("unexpected end of data");
    }
}

std::size_t MemoryStream::ReadSome(void* buffer, std::size_t size) {
    const std::size_t available = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
    const std::size_t count = std::min(size, available);
    if (count > 0) {
        std::memcpy(buffer, bytes_.data() + position_, count);
    }
    position_ += count;
    return count;
}

void MemoryStream::Write(const void* data, std::size_t size) {
    // Returns before memcpy, which is undefined with a null pointer even for 0 bytes.
    if (size == 0) {
        return;
    }
    // Writing past the end grows the vector; for example, 4 bytes written at position 2 of a
    // 3-byte stream leave 6 bytes.
    if (position_ + size > bytes_.size()) {
        bytes_.resize(position_ + size);
    }
    std::memcpy(bytes_.data() + position_, data, size);
    position_ += size;
}

void MemoryStream::Seek(std::uint64_t position) {
    // Seeking exactly to the end is allowed, so a Seek(Size()) can be followed by appending
    // writes.
    if (position > bytes_.size()) {
        throw StreamError("seek beyond the end");
    }
    position_ = static_cast<std::size_t>(position);
}

FileStream::~FileStream() {
    if (file_) {
        std::fclose(file_);
    }
}

bool FileStream::Open(const std::filesystem::path& path, Mode mode) {
    const NativeOpenMode native = mode == Mode::Read        ? NativeOpenMode::Read
                                  : mode == Mode::Create    ? NativeOpenMode::Create
                                  : mode == Mode::CreateNew ? NativeOpenMode::CreateNew
                                                            : NativeOpenMode::ReadWrite;
    int error = 0;
    std::FILE* file = OpenRegularFile(path, native, error);
    // Created files count as empty, so Adopt skips measuring them.
    return Adopt(file, error, mode == Mode::Create || mode == Mode::CreateNew);
}

bool FileStream::CreateIn(const NativeFolder& folder, const std::string& name,
                          const std::optional<FileIdentity>& notOver) {
    int error = 0;
    std::FILE* file = folder.CreateFile(name, notOver, error);
    // Its bytes come in large blocks: a buffer would only copy them once more.
    return Adopt(file, error, true, false);
}

bool FileStream::Adopt(std::FILE* file, int error, bool empty, bool buffered) {
    if (file_) {
        std::fclose(file_);
    }
    file_ = file;
    position_ = 0;
    size_ = 0;
    openError_ = error;
    if (!file_) {
        return false;
    }
    if (buffered) {
        std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
    } else {
        std::setvbuf(file_, nullptr, _IONBF, 0);
    }
    // If the size cannot be measured, the file is closed and SizeOf's error stays in OpenError.
    if (!empty && !SizeOf(file_, size_, openError_)) {
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    return true;
}

void FileStream::Close() {
    if (!file_) {
        return;
    }
    std::FILE* file = file_;
    // file_ is cleared before fclose, so a throwing close still leaves the stream closed and the
    // destructor never closes the file twice.
    file_ = nullptr;
    errno = 0;
    if (std::fclose(file) != 0) {
        throw StreamError("close failed", errno);
    }
}

std::size_t FileStream::ReadSome(void* buffer, std::size_t size) {
    if (!file_) {
        throw StreamError("file not open", EBADF);
    }
    errno = 0;
    const std::size_t count = std::fread(buffer, 1, size, file_);
    // A short count without ferror means end of file and comes back as a partial read.
    if (count < size && std::ferror(file_)) {
        throw StreamError("read failed", errno);
    }
    position_ += count;
    return count;
}

void FileStream::Write(const void* data, std::size_t size) {
    if (!file_) {
        throw StreamError("file not open", EBADF);
    }
    errno = 0;
    if (std::fwrite(data, 1, size, file_) != size) {
        throw StreamError("write failed", errno);
    }
    position_ += size;
    // Size follows the furthest byte written, so overwriting after a Seek back leaves it
    // unchanged.
    size_ = std::max(size_, position_);
}

void FileStream::Seek(std::uint64_t position) {
    if (!file_) {
        throw StreamError("file not open", EBADF);
    }
    if (position > size_) {
        throw StreamError("seek beyond the end");
    }
    errno = 0;
    if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) {
        throw StreamError("seek failed", errno);
    }
    position_ = position;
}

namespace {

template <typename Unsigned> Unsigned ReadLittleEndian(Stream& stream) {
    std::uint8_t bytes[sizeof(Unsigned)];
    stream.ReadExact(bytes, sizeof bytes);
    Unsigned value = 0;
    // The bytes fold from last to first, so the first byte ends up lowest: 01 02 03 04 reads as
    // 0x04030201.
    for (std::size_t i = sizeof bytes; i-- > 0;) {
        value = static_cast<Unsigned>((value << 8) | bytes[i]);
    }
    return value;
}

template <typename Unsigned> void WriteLittleEndian(Stream& stream, Unsigned value) {
    std::uint8_t bytes[sizeof(Unsigned)];
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    stream.Write(bytes, sizeof bytes);
}

} // namespace

std::uint32_t ReadUInt32(Stream& stream) {
    return ReadLittleEndian<std::uint32_t>(stream);
}
std::int32_t ReadInt32(Stream& stream) {
    // The unsigned bits are reinterpreted, so FF FF FF FF reads as -1.
    return static_cast<std::int32_t>(ReadUInt32(stream));
}
std::int16_t ReadInt16(Stream& stream) {
    return static_cast<std::int16_t>(ReadLittleEndian<std::uint16_t>(stream));
}
std::uint8_t ReadByte(Stream& stream) {
    return ReadLittleEndian<std::uint8_t>(stream);
}
bool ReadBool(Stream& stream) {
    return ReadByte(stream) != 0;
}

void WriteUInt32(Stream& stream, std::uint32_t value) {
    WriteLittleEndian(stream, value);
}
void WriteInt32(Stream& stream, std::int32_t value) {
    WriteUInt32(stream, static_cast<std::uint32_t>(value));
}
void WriteInt16(Stream& stream, std::int16_t value) {
    WriteLittleEndian(stream, static_cast<std::uint16_t>(value));
}
void WriteByte(Stream& stream, std::uint8_t value) {
    WriteLittleEndian(stream, value);
}
void WriteBool(Stream& stream, bool value) {
    WriteByte(stream, value ? 1 : 0);
}

std::int32_t ReadBoundedCount(Stream& stream, std::uint64_t minEntrySize) {
    const std::int32_t count = ReadInt32(stream);
    if (count < 0) {
        throw StreamError("negative count");
    }
    // Example: a count of 1000 with minEntrySize 8 needs 8000 bytes left, and this is checked
    // before any caller allocates or loops.
    if (static_cast<std::uint64_t>(count) * minEntrySize > stream.Remaining()) {
        throw StreamError("count beyond the end of data");
    }
    return count;
}

bool ReadFileStart(const std::filesystem::path& path, std::uint64_t maxBytes, std::string& bytes,
                   int& error) {
    FileStream file;
    if (!file.Open(path, FileStream::Mode::Read)) {
        error = file.OpenError();
        return false;
    }
    try {
        bytes.resize(static_cast<std::size_t>(std::min(file.Size(), maxBytes)));
        // Shrinks the string to what the read actually returned, for a file shorter than its
        // measured size.
        bytes.resize(file.ReadSome(bytes.data(), bytes.size()));
    } catch (const StreamError& e) {
        error = e.SystemError();
        return false;
    }
    error = 0;
    return true;
}

void CopyBytes(Stream& from, Stream& to, std::uint64_t size) {
    constexpr std::size_t kBlock = 1 << 20;
    // The buffer holds at most 1 MiB and no more than size, so size 0 allocates nothing and skips
    // the loop.
    std::vector<std::uint8_t> buffer(
        static_cast<std::size_t>(std::min<std::uint64_t>(size, kBlock)));
    while (size > 0) {
        const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(size, buffer.size()));
        from.ReadExact(buffer.data(), chunk);
        to.Write(buffer.data(), chunk);
        size -= chunk;
    }
}

} // namespace carvelle
