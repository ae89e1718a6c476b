#pragma once
// A fault in a text source of the content pipeline, reported compiler-style as "file:line: error: ..."
// so that editors and build logs point straight at the offending line.
#include <stdexcept>
#include <string>

namespace murkhold::tools {

class SourceError : public std::runtime_error {
public:
    // line 0 means the fault concerns the whole file (it cannot be read, it is empty, ...).
    SourceError(std::string file, int line, std::string message);

    const std::string& file() const { return mFile; }
    int line() const { return mLine; }
    const std::string& message() const { return mMessage; }

private:
    std::string mFile;
    int mLine;
    std::string mMessage;
};

} // namespace murkhold::tools
