/*
 * Builds a random identifier from two 64-bit draws, fixes its version and variant bits, and writes
 * it as 36 characters: 32 hex digits and 4 dashes.
 */
#include "engine/core/Guid.h"

#include <random>

namespace engine {

std::string Guid::NewGuid() {
    static std::mt19937_64 gen{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::uint64_t a = gen(), b = gen();
    unsigned char bytes[16];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>(a >> (i * 8));
        bytes[8 + i] = static_cast<unsigned char>(b >> (i * 8));
    }
    // Only the high half is replaced: 0xab becomes 0x4b.
    bytes[6] = (bytes[6] & 0x0f) | 0x40; // version 4
    bytes[8] = (bytes[8] & 0x3f) | 0x80; // variant 1
    std::string s;
    s.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s.push_back('-');
        s.push_back(hex[bytes[i] >> 4]);
        s.push_back(hex[bytes[i] & 15]);
    }
    return s;
}

} // namespace engine
