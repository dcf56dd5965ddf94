#pragma once
// The settings file zotel.ini: a profile ("ini") file read and written by
// our own code, with the rules the settings have always relied on:
//   - section names and keys compare ignoring case;
//   - a value is the text after the first '=', without surrounding blanks
//     and without one pair of matching surrounding quotes; there is no
//     escaping, so backslashes and '=' inside a value are plain text;
//   - lines starting with ';' are comments; lines before the first section,
//     blank lines and lines that are neither sections nor keys are ignored
//     when reading and kept as they are when the file is written back;
//   - the first section of a name and the first key of a name in it win.
// Files may have CR LF, LF-only or CR-only lines and a trailing Ctrl-Z.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

// The integer at the start of a profile value: optional blanks, an optional
// sign, then decimal digits or "0x" and hexadecimal digits, ending at the
// first other character. None when there are no digits or the number does not
// fit in 32 bits (as a signed value, or for hexadecimal as an unsigned one).
std::optional<std::int64_t> parseProfileInt(std::string_view text);

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::string_view text) { parse(text); }

    // Replaces the contents by the file at `path`. A missing or unreadable
    // file leaves an empty profile (every lookup gives its default) and
    // returns false.
    bool load(const std::string& path);
    void parse(std::string_view text);

    // The value of `key` in `section`; none when either is missing. An
    // empty value (`key=`) is returned as an empty string.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::string stringValue(std::string_view section, std::string_view key, std::string_view fallback) const;

    // Sets `key` in `section`, changing the existing line when there is one
    // (other lines stay untouched), else adding the key at the end of the
    // section, or the section at the end of the file. A value is one line:
    // it is cut at its first line break.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    // The whole file as text, with the line ends the file was read with
    // (CR LF for a new file).
    std::string text() const;
    // Writes text() to `path` through a temporary file, so that a failed
    // write leaves the old file in place. False when it could not be written.
    bool save(const std::string& path) const;

    // Load, set, save: what a settings page does with one key.
    static bool writeValue(const std::string& path, std::string_view section, std::string_view key,
                           std::string_view value);

private:
    // Index of the line that opens `section`, or none.
    std::optional<std::size_t> findSection(std::string_view section) const;
    // Index of the key line inside the section opened at `sectionLine`.
    std::optional<std::size_t> findKey(std::size_t sectionLine, std::string_view key) const;

    std::vector<std::string> lines_;
    std::string lineEnd_ = "\r\n";
};

} // namespace zotel
