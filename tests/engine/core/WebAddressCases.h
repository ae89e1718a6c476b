#pragma once
// Web addresses and whether the game's one check takes them, shared by the check's own test and the
// test that the configuration reader and the opener agree.
#include <string>
#include <vector>

namespace webaddresstest {

struct Case {
    std::string address;
    bool accepted;
};

inline std::vector<Case> Cases() {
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

} // namespace webaddresstest
