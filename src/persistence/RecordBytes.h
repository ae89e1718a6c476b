#pragma once
// Little-endian field encoding of the record files: unsigned bytes, two's-complement 16- and 32-bit
// integers and IEEE single floats, at a given offset. Callers check the length first.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

namespace murkhold::RecordBytes {

static_assert(std::numeric_limits<float>::is_iec559, "record files store IEEE 754 single floats");

inline void PutUInt32(std::span<std::uint8_t> out, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void PutInt16(std::span<std::uint8_t> out, std::size_t at, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    out[at] = static_cast<std::uint8_t>(u);
    out[at + 1] = static_cast<std::uint8_t>(u >> 8);
}
inline void PutInt32(std::span<std::uint8_t> out, std::size_t at, std::int32_t v) {
    PutUInt32(out, at, static_cast<std::uint32_t>(v));
}
inline void PutFloat(std::span<std::uint8_t> out, std::size_t at, float v) {
    PutUInt32(out, at, std::bit_cast<std::uint32_t>(v));
}

inline std::uint32_t GetUInt32(std::span<const std::uint8_t> in, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    return v;
}
inline std::int16_t GetInt16(std::span<const std::uint8_t> in, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8)));
}
inline std::int32_t GetInt32(std::span<const std::uint8_t> in, std::size_t at) {
    return static_cast<std::int32_t>(GetUInt32(in, at));
}
inline float GetFloat(std::span<const std::uint8_t> in, std::size_t at) {
    return std::bit_cast<float>(GetUInt32(in, at));
}

// A 32-bit enumeration stored in one byte keeps its low 8 bits.
template <class E>
std::uint8_t LowByte(E value) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu);
}

} // namespace murkhold::RecordBytes
