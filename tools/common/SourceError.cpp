/*
 * Joins file, line and message into the text that what() returns, and keeps the three parts for
 * callers.
 */
#include "common/SourceError.h"

namespace murkhold::tools {
namespace {
std::string Format(const std::string& file, int line, const std::string& message) {
    std::string where = file;
    if (line > 0) {
        where += ':';
        where += std::to_string(line);
    }
    return where + ": error: " + message;
}
} // namespace

// The base class is initialised before the members, so Format reads the strings before they are
// moved from.
SourceError::SourceError(std::string file, int line, std::string message)
    : std::runtime_error(Format(file, line, message)), mFile(std::move(file)), mLine(line),
      mMessage(std::move(message)) {}

} // namespace murkhold::tools
