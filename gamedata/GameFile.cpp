/*
 * Reads one file's bytes, whether they are an entry of a GOB archive, a loose file or a buffer in
 * memory. The open functions only record where the bytes are, with startOffset_ at -1 meaning
 * there is nothing to read. begin loads the bytes into data_, read, readLine and atEnd walk them
 * through pos_, and close releases them. Calls go open, begin, reads, close; each open starts with
 * reset, so one GameFile can be reused.
 */
#include "gamedata/GameFile.h"

#include "gamedata/GobArchive.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zotel {

namespace {

// Only a regular file (or a link to one) is data: a folder opens as a stream
// on some systems and reports an absurd size, and a pipe would block.
bool isDataFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

void GameFile::reset()
{
    close();
    data_.clear();
    // Releases the memory of the previous file's bytes rather than only emptying the vector.
    data_.shrink_to_fit();
    containerPath_.clear();
    name_.clear();
    startOffset_ = -1;
    size_ = 0;
    archive_ = nullptr;
    memory_ = false;
}

void GameFile::openInArchive(std::string_view name, const GobArchive& archive)
{
    reset();
    kind_ = Kind::Archive;
    archive_ = &archive;
    containerPath_ = archive.path();
    name_ = std::string(name);
    // A name not found in the archive leaves startOffset_ at -1, so begin fails.
    if (const GobEntry* entry = archive.find(name)) {
        startOffset_ = entry->offset;
        size_ = entry->size;
    }
}

void GameFile::openAtIndex(std::size_t index, const GobArchive& archive)
{
    reset();
    kind_ = Kind::Archive;
    archive_ = &archive;
    containerPath_ = archive.path();
    if (const GobEntry* entry = archive.entryAt(index)) {
        name_ = entry->name;
        startOffset_ = entry->offset;
        size_ = entry->size;
    }
}

void GameFile::openLoose(std::string path)
{
    reset();
    kind_ = Kind::Loose;
    containerPath_ = path;
    name_ = std::move(path);
    // A missing, non-regular or unopenable path leaves startOffset_ at -1; the file's size is
    // taken only in begin.
    if (!isDataFile(containerPath_))
        return;
    std::ifstream probe(containerPath_, std::ios::binary);
    if (probe)
        startOffset_ = 0;
}

void GameFile::openMemory(std::string name, std::vector<std::uint8_t> bytes)
{
    reset();
    kind_ = Kind::Loose;
    name_ = std::move(name);
    containerPath_ = name_;
    // memory_ makes begin use the bytes as they are and makes close keep them, so begin can be
    // called again.
    memory_ = true;
    startOffset_ = 0;
    size_ = static_cast<std::int64_t>(bytes.size());
    data_ = std::move(bytes);
}

bool GameFile::begin()
{
    if (startOffset_ < 0)
        return false;
    pos_ = 0;
    if (!memory_) {
        data_.clear();
        std::ifstream in;
        if (isDataFile(containerPath_))
            in.open(containerPath_, std::ios::binary);
        if (!in.is_open()) {
            startOffset_ = -1;
            return false;
        }
        in.seekg(0, std::ios::end);
        auto fileSize = static_cast<std::int64_t>(in.tellg());
        if (fileSize < 0) {
            startOffset_ = -1;
            return false;
        }
        // A loose file is read whole, and an archive entry by its directory size. Example: in a
        // 1000-byte file, an entry at 900 of size 200 gives 100 bytes; an entry starting at or
        // past the end gives 0.
        std::int64_t length = kind_ == Kind::Loose ? fileSize : size_;
        // An entry that reaches past the end of its archive (the archive
        // changed since its directory was read) is cut at the end of the file.
        length = std::clamp<std::int64_t>(length, 0, std::max<std::int64_t>(0, fileSize - startOffset_));
        data_.resize(static_cast<std::size_t>(length));
        in.seekg(startOffset_);
        if (!in.read(reinterpret_cast<char*>(data_.data()), static_cast<std::streamsize>(length))) {
            data_.clear();
            // Setting startOffset_ to -1 makes later begin calls fail at once, without opening the
            // file again.
            startOffset_ = -1;
            return false;
        }
    }
    end_ = data_.size();
    // A trailing byte 26 (Ctrl-Z, the DOS end-of-text mark) is left outside end_, which readLine
    // and atEnd use; read still returns it.
    if (end_ > 0 && data_[end_ - 1] == 26)
        --end_;
    open_ = true;
    return true;
}

void GameFile::close()
{
    open_ = false;
    pos_ = 0;
    if (!memory_) {
        data_.clear();
        data_.shrink_to_fit();
    }
}

std::size_t GameFile::read(void* buffer, std::size_t count)
{
    if (!open_)
        return 0;
    // read is bounded by data_.size(), not by end_.
    std::size_t n = std::min(count, data_.size() - pos_);
    if (n > 0)
        std::memcpy(buffer, data_.data() + pos_, n);
    pos_ += n;
    return n;
}

bool GameFile::readLine(std::string& line, std::size_t limit)
{
    line.clear();
    if (!open_ || pos_ >= end_)
        return false;
    const auto* begin = reinterpret_cast<const char*>(data_.data());
    const char* start = begin + pos_;
    const char* stop = begin + end_;
    // The line ends at the first CR or LF.
    const auto* lf = static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(stop - start)));
    const char* searchEnd = lf != nullptr ? lf : stop;
    const auto* cr = static_cast<const char*>(std::memchr(start, '\r', static_cast<std::size_t>(searchEnd - start)));
    const char* lineEnd = cr != nullptr ? cr : searchEnd;
    // Example: with "AB\r\nC" left, the line is "AB" and pos_ moves 4 bytes on to "C". A lone CR
    // or LF ends a line the same way. A line longer than `limit` is cut, but the rest of it is
    // still skipped.
    line.assign(start, std::min(static_cast<std::size_t>(lineEnd - start), limit));
    const char* next = lineEnd;
    if (next < stop) {
        if (*next == '\r' && next + 1 < stop && next[1] == '\n')
            ++next;
        ++next;
    }
    pos_ = static_cast<std::size_t>(next - begin);
    return true;
}

bool GameFile::atEnd() const
{
    return !open_ || pos_ >= end_;
}

} // namespace zotel
