#pragma once
// A text source split into its meaningful lines. Blank lines and comments are dropped: a line whose
// first visible character is '#' is a comment, and so is the rest of a line from a '#' that stands
// alone as a word ("wave square  # bright"). A '#' that starts a longer word (a colour "#a0b0c0",
// a note "C#4") is ordinary text.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace murkhold::tools {

struct SourceLine {
    int number = 0;                  // 1-based line number in the file
    std::string text;                // the line without comment and surrounding white space
    std::vector<std::string> tokens; // `text` split at white space
};

class SourceText {
public:
    // Throws SourceError when the file cannot be read.
    static SourceText Load(const std::filesystem::path& file);
    // `name` is what error messages call the source.
    static SourceText FromString(std::string name, std::string_view text);

    const std::string& name() const { return mName; }
    const std::vector<SourceLine>& lines() const { return mLines; }

    // Throws SourceError at `line`.
    [[noreturn]] void Fail(const SourceLine& line, const std::string& message) const;
    [[noreturn]] void Fail(int line, const std::string& message) const;

    // Token `index` of `line` read as a number / whole number; fails with `what` in the message.
    double Number(const SourceLine& line, std::size_t index, const std::string& what) const;
    int Integer(const SourceLine& line, std::size_t index, const std::string& what) const;
    // Fails unless the line has between `min` and `max` arguments after its keyword.
    void ExpectArguments(const SourceLine& line, std::size_t min, std::size_t max) const;

private:
    std::string mName;
    std::vector<SourceLine> mLines;
};

// A number written in a source: decimal, optional sign and fraction ("0.25", "-3", "1e-3").
bool ParseDecimal(std::string_view text, double& value);

} // namespace murkhold::tools
