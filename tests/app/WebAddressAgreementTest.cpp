#include <gtest/gtest.h>

#include <string>

#include "app/GameConfiguration.h"
#include "engine/core/Debug.h"
#include "engine/core/WebAddress.h"
#include "engine/core/WebAddressCases.h"
#include "engine/run/Application.h"

using engine::WebAddress;
using webaddresstest::Case;
using webaddresstest::Cases;

// The configuration reader and the opener take exactly the same addresses (they once disagreed on
// a DEL, on addresses over 2048 characters and on a host starting with "@"), and each refusal is
// logged once.
TEST(WebAddress, TheConfigurationAndTheOpenerAgree) {
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    engine::LogCapture log;
    WebAddress::ForgetLogged();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(WebAddress::Printable(c.address));
        std::string xmlSafe;
        for (char ch : c.address)
            xmlSafe += ch == '"'    ? std::string("&quot;")
                       : ch == '\t' ? std::string("&#9;")
                                    : std::string(1, ch);
        log.Clear();
        const auto config = murkhold::GameConfiguration::Parse(
            "<configuration><maker website=\"" + xmlSafe + "\"/><advertising gameId=\"g\"/></configuration>");
        const bool taken = !config.MakerWebAddress().empty();
        EXPECT_EQ(log.Contains("refused"), !taken);
        opened.clear();
        const bool opens = engine::Application::OpenURL(c.address);
        EXPECT_EQ(taken, c.accepted);
        EXPECT_EQ(opens, c.accepted);
        EXPECT_EQ(opened.size(), c.accepted ? 1u : 0u);
        // Refused again: nothing more in the log.
        log.Clear();
        murkhold::GameConfiguration::Parse("<configuration><maker website=\"" + xmlSafe +
                                           "\"/><advertising gameId=\"g\"/></configuration>");
        engine::Application::OpenURL(c.address);
        EXPECT_TRUE(log.Lines().empty()) << (log.Lines().empty() ? "" : log.Lines()[0]);
    }
    engine::Application::SetUrlOpener({});
}
