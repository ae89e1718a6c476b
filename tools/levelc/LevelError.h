#pragma once
// The error that stops the level compiler: a fault in a level source, a legend, a project or
// definition file, or a level that cannot be finished. what() is "file:line:column: message" when
// the place is known ("file:line: message" without a column, the message alone without a file).
#include <stdexcept>
#include <string>

namespace levelc {

struct SourcePos {
    std::string file;
    int line = 0;   // 1-based; 0 when unknown
    int column = 0; // 1-based; 0 when unknown
};

class LevelError : public std::runtime_error {
public:
    LevelError(const SourcePos& pos, const std::string& message);
    explicit LevelError(const std::string& message) : LevelError(SourcePos{}, message) {}

    const SourcePos& Pos() const { return mPos; }
    const std::string& Message() const { return mMessage; }

    static std::string Format(const SourcePos& pos, const std::string& message);
    // "file:line:column" (as much of it as is known).
    static std::string Place(const SourcePos& pos);

private:
    SourcePos mPos;
    std::string mMessage;
};

} // namespace levelc
