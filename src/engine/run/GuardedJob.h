#pragma once
// A command-line job (a preview, a level report, a whole run) that never ends in an abort: running
// out of memory, or any other error that reaches the top, ends it with one clear line and exit
// code 1.
#include <functional>
#include <iosfwd>
#include <string_view>

namespace engine {

class GuardedJob {
public:
    static constexpr int kFailed = 1;
    // `job()`'s exit code, or kFailed with "<program>: out of memory ..." (or the error's text) on `err`.
    static int Run(std::string_view program, const std::function<int()>& job, std::ostream& err);
};

} // namespace engine
