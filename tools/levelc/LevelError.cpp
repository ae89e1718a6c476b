/*
 * Joins place and message once, in the constructor, so what() holds the finished text while the
 * parts stay readable on their own.
 */
#include "levelc/LevelError.h"

namespace levelc {

LevelError::LevelError(const SourcePos& pos, const std::string& message)
    : std::runtime_error(Format(pos, message)), mPos(pos), mMessage(message) {}

std::string LevelError::Format(const SourcePos& pos, const std::string& message) {
    return pos.file.empty() ? message : Place(pos) + ": " + message;
}

std::string LevelError::Place(const SourcePos& pos) {
    std::string out = pos.file;
    if (pos.line > 0) {
        out += ':';
        out += std::to_string(pos.line);
        // A column without a known line is dropped.
        if (pos.column > 0) {
            out += ':';
            out += std::to_string(pos.column);
        }
    }
    return out;
}

} // namespace levelc
