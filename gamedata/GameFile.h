#pragma once
// GameFile: one file of game data, either an entry inside a GOB archive or a
// loose file on disk, read as bytes or as text lines.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class GobArchive;

class GameFile {
public:
    enum class Kind { Archive = 1, Loose = 2 };

    // Lines are cut at this length; the rest of a longer physical line is
    // skipped, never returned as a line of its own.
    static constexpr std::size_t kLineLimit = 4096;

    GameFile() = default;

    // Each opening operation only fills the fields; begin() reads the data.
    // When the file is not there, startOffset() stays -1.
    void openInArchive(std::string_view name, const GobArchive& archive);
    void openAtIndex(std::size_t index, const GobArchive& archive);
    void openLoose(std::string path);
    // A file held in memory, read like a loose file (tests, fuzzers, plug-ins).
    void openMemory(std::string name, std::vector<std::uint8_t> bytes);

    // Loads the data and positions the reader at its start. False when the
    // file was not found or cannot be read; startOffset() is then -1.
    bool begin();
    void close();
    bool isOpen() const { return open_; }

    // Raw read of up to `count` bytes from the current position.
    std::size_t read(void* buffer, std::size_t count);

    // Reads one text line without its line end into `line`. A line ends at
    // CR LF, LF or CR. A line longer than `limit` keeps its first `limit`
    // bytes and the rest of it is skipped. False when nothing was left to read.
    bool readLine(std::string& line, std::size_t limit = kLineLimit);

    // True when no line is left: at the end of the data, or before a single
    // Ctrl-Z that ends it (the DOS end-of-file mark is not a line).
    bool atEnd() const;

    // The whole data once begin() succeeded.
    std::span<const std::uint8_t> contents() const { return data_; }
    std::size_t position() const { return pos_; }

    Kind kind() const { return kind_; }
    const std::string& containerPath() const { return containerPath_; }
    const std::string& name() const { return name_; }
    std::int64_t startOffset() const { return startOffset_; }
    std::int64_t size() const { return size_; }
    const GobArchive* archive() const { return archive_; }

private:
    void reset();

    Kind kind_ = Kind::Loose;
    std::string containerPath_;
    std::string name_;
    std::int64_t startOffset_ = -1;
    std::int64_t size_ = 0;
    const GobArchive* archive_ = nullptr;
    bool memory_ = false;
    bool open_ = false;
    std::vector<std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0; // data_.size() less a final Ctrl-Z
};

} // namespace zotel
