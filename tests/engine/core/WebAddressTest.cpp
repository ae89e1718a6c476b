/*
 * Checks the web address rule against the shared table, where an empty problem text means that the
 * address is accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/WebAddress.h"
#include "engine/core/WebAddressCases.h"

using engine::WebAddress;

using webaddresstest::Case;
using webaddresstest::Cases;

TEST(WebAddress, AcceptsOnlyHttpAndHttpsWithAHostAndNoUserPart) {
    for (const Case& c : Cases()) {
        // Some addresses hold control characters, so the trace shows a printable form.
        SCOPED_TRACE(WebAddress::Printable(c.address));
        const std::string problem = WebAddress::Problem(c.address);
        EXPECT_EQ(problem.empty(), c.accepted) << problem;
    }
}
