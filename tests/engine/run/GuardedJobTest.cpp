/*
 * Checks that GuardedJob::Run passes on a job's own exit code, and turns an escaping exception
 * into exit code 1 and a message on the given stream. A std::length_error is reported as out of
 * memory too, since containers throw it when asked for an impossible size.
 */
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <stdexcept>

#include "engine/run/GuardedJob.h"

using engine::GuardedJob;

TEST(GuardedJobTest, FailuresEndTheJobWithALineAndExitCodeOne) {
    struct Case {
        const char* name;
        std::function<int()> job;
        int code;
        const char* line; // part of what is said
    } cases[] = {
        {"a good run", [] { return 0; }, 0, ""},
        {"a failed run keeps its code", [] { return 2; }, 2, ""},
        {"out of memory", []() -> int { throw std::bad_alloc(); }, 1, "murkhold: out of memory"},
        {"a vector too long", []() -> int { throw std::length_error("vector::reserve"); }, 1,
         "murkhold: out of memory"},
        {"another error", []() -> int { throw std::runtime_error("disk on fire"); }, 1, "disk on fire"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream err;
        EXPECT_EQ(GuardedJob::Run("murkhold", c.job, err), c.code);
        // An empty line in the table means total silence: a job that returns 2 has failed, but Run
        // adds no message of its own.
        if (*c.line)
            EXPECT_NE(err.str().find(c.line), std::string::npos) << err.str();
        else
            EXPECT_EQ(err.str(), "");
    }
}
