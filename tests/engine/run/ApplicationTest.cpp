/*
 * Checks which addresses Application::OpenURL hands to the installed opener and which it refuses
 * with a log line. A recording opener collects what gets through, so the count must still be three
 * after the bad addresses. The opener captures a local vector by reference and is therefore
 * replaced before the test returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/WebAddress.h"
#include "engine/run/Application.h"

using namespace engine;

TEST(Application, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const char* good[] = {"http://example.com", "https://example.com/website-games/php/murkhold.php",
                          "HTTPS://Example.COM:8080/website-forum/php/forum.php?x=1#top"};
    for (const char* url : good)
        EXPECT_TRUE(Application::OpenURL(url)) << url;
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(good), std::end(good)));

    LogCapture log;
    // Refused addresses are remembered between calls, so that memory is emptied first; an address
    // refused earlier in the same process would otherwise log nothing here.
    WebAddress::ForgetLogged();
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "mailto:a@example.com",
          "example.com", "http:example.com", "http://", "https:///path", "http://?q", "http://exa mple.com",
          "http://example.com/\nrm", " http://example.com", "steam://run/1", "-a http://example.com", ""}) {
        log.Clear();
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
        EXPECT_TRUE(log.Contains("refused")) << bad;
    }
    EXPECT_EQ(opened.size(), 3u);

    // Each refused address is logged once.
    log.Clear();
    EXPECT_FALSE(Application::OpenURL("ftp://example.com"));
    EXPECT_TRUE(log.Lines().empty());
    Application::SetUrlOpener({});
}
