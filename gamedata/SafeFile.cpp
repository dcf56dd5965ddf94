#include "gamedata/SafeFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <streambuf>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace zotel {

namespace {

// An output stream buffer over a file descriptor that it does not own. Once
// a write fails every later one fails too, so the stream's state at the end
// tells whether all of the data reached the file.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd), buffer_(std::size_t{64} * 1024)
    {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

protected:
    int_type overflow(int_type c) override
    {
        if (!flushBuffer())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* data, std::streamsize count) override
    {
        // Large blocks go straight to the file instead of through the buffer.
        if (count < static_cast<std::streamsize>(buffer_.size()))
            return std::streambuf::xsputn(data, count);
        if (!flushBuffer() || !writeAll(data, static_cast<std::size_t>(count)))
            return 0;
        return count;
    }

    int sync() override { return flushBuffer() ? 0 : -1; }

private:
    bool writeAll(const char* data, std::size_t size)
    {
        while (size > 0 && !failed_) {
            ssize_t n = ::write(fd_, data, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                failed_ = true;
                break;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return !failed_;
    }

    bool flushBuffer()
    {
        bool written = writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return written;
    }

    int fd_;
    bool failed_ = false;
    std::vector<char> buffer_;
};

// Creates a new, empty file beside `path` whose name ends in a random part
// (".zotel-" and 16 hexadecimal digits), so that no folder scan takes it for
// a file of the target's kind. The creation is exclusive: a file or link
// that already has the name is never opened, let alone followed or
// truncated; another name is tried instead. -1 when no file can be created.
int createTemporary(const std::string& path, std::string& temporary)
{
    std::random_device random;
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::uint64_t bits = (std::uint64_t{random()} << 32) ^ random();
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".zotel-%016llx", static_cast<unsigned long long>(bits));
        temporary = path + suffix;
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST && errno != EINTR)
            break;
    }
    temporary.clear();
    return -1;
}

// Makes a rename in the folder of `path` durable. Best effort: a file system
// that cannot sync folders has already done all it can.
void syncFolderOf(const std::string& path)
{
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool writeFileAtomically(const std::string& path, const std::function<bool(std::ostream&)>& write)
{
    std::string temporary;
    int fd = createTemporary(path, temporary);
    if (fd < 0)
        return false;
    bool written = false;
    try {
        DescriptorBuffer buffer(fd);
        std::ostream out(&buffer);
        written = write(out);
        out.flush();
        written = written && out.good();
    } catch (...) {
        // A writer that throws (out of memory) must not leave its
        // half-written temporary file behind.
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    // The data reaches the disk before the new name does, so that after a
    // crash the target holds the old file or the new one, never a part.
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0) {
        syncFolderOf(path);
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}

bool writeFileAtomically(const std::string& path, std::string_view contents)
{
    return writeFileAtomically(path, [&](std::ostream& out) {
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        return out.good();
    });
}

bool readWholeFile(const std::string& path, std::string& contents)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return false;
    contents = std::move(buffer).str();
    return true;
}

} // namespace zotel
