#include <gtest/gtest.h>

#include <string>

#include "app/GameConfiguration.h"
#include "engine/core/Debug.h"
#include "engine/core/WebAddress.h"
#include "engine/run/Application.h"

using engine::WebAddress;

namespace {

struct Case {
    std::string address;
    bool accepted;
};

std::vector<Case> Cases() {
    return {
        {"https://murkhold.example.org", true},
        {"http://example.net", true},
        {"HTTPS://Example.COM:8080", true},
        {"https://example.com/website-games/php/murkhold.php?x=1#top", true},
        {"https://[2001:db8::1]:443", true},
        {"https://xn--bcher-kva.example", true},
        {"https://" + std::string(2040, 'a'), true},  // 2048 characters
        {"https://" + std::string(2041, 'a'), false}, // 2049
        {"https://exa\x7fmple.com", false},           // DEL
        {"https://exa\tmple.com", false},
        {"https://b\xc3\xbc"
         "cher.example",
         false}, // raw UTF-8: to be written in its ASCII form
        {"https://@example.com", false},
        {"https://user:pw@example.com", false},
        {"https://user@example.com/path", false},
        {"https://trusted.example@other.example", false},
        {"https://example.com:", false},
        {"https://example.com:0", false},
        {"https://example.com:65536", false},
        {"https://example.com:80a", false},
        {"https://:80", false},
        {"https://-example.com", false},
        {"https://example..com", false},
        {"https://example.com\\@evil", false},
        {"https://exa\"mple.com", false},
        {"https://[2001:db8::1", false},
        {"https://[zz]", false},
        {"ftp://example.com", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"", false},
    };
}

} // namespace

TEST(WebAddress, AcceptsOnlyHttpAndHttpsWithAHostAndNoUserPart) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(WebAddress::Printable(c.address));
        const std::string problem = WebAddress::Problem(c.address);
        EXPECT_EQ(problem.empty(), c.accepted) << problem;
    }
}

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
