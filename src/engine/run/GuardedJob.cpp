/*
 * Runs a job and turns the standard exceptions it lets out into one line of text and a failure
 * code.
 */
#include "engine/run/GuardedJob.h"

#include <exception>
#include <new>
#include <ostream>
#include <stdexcept>

namespace engine {

int GuardedJob::Run(std::string_view program, const std::function<int()>& job, std::ostream& err) {
    // The two memory cases must come before std::exception, their base class, which would
    // otherwise catch them first.
    try {
        return job();
    } catch (const std::bad_alloc&) {
        err << program
            << ": out of memory; the job was stopped (a level or file larger than this machine can hold?)\n";
    } catch (const std::length_error& e) {
        err << program << ": out of memory; the job was stopped (" << e.what() << ")\n";
    } catch (const std::exception& e) {
        err << program << ": stopped by an error: " << e.what() << "\n";
    }
    err.flush();
    return kFailed;
}

} // namespace engine
