/*
 * Draws fills, lines, sprites and layers into buffers of 32-bit pixels in plain memory. A public
 * draw call turns its float rectangle into whole pixels, cuts it to mClip, picks a pixel
 * operation, and hands rows to the row functions, which use AVX2 or SSE2 where built in and finish
 * the tail one pixel at a time. mTarget points at either the output or the open layer, and mClip
 * belongs to that target. Clear writes nothing itself but notes a colour owed per row, so code
 * must call Settle before it touches or reads pixels. BeginLayer and EndLayer switch the target
 * and come in pairs.
 */
#include "engine/sdl/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define MURKHOLD_AVX2 1 // built in beside the baseline code, used where the processor has it
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif
#include <new>

#include "engine/core/Debug.h"
#include "engine/sdl/SdlTexture.h"

// What this draws, and why it matches the pictures SDL's software renderer made before it:
// - Rectangles in float pixels become whole pixels by truncation toward zero (a fill keeps at least
//   one pixel of a positive size), as SDL does.
// - Stretching is nearest neighbour in 16.16 fixed point: destination pixel i shows source pixel
//   (step / 2 + i * step) >> 16, step = (source size << 16) / destination size.
// - Blending: a sprite drawn at its own size with no tint blends by shifts (c = s*a>>8 + d*(255-a)>>8,
//   clear and opaque pixels exact), like SDL's fast blitter; stretched or tinted sprites blend with
//   exact division by 255 after premultiplying, like SDL's general blitters. A stretched sprite that
//   reaches past the target's edge was drawn by SDL through a copy at its final size, so it takes the
//   fast blend; so do turned and mirrored sprites.
// - Rotation follows SDL's nearest-neighbour rotozoomer: the turned box of pixel centres, sampled in
//   16.16 steps, quarter turns exact.
// One difference: a stretched sprite cut by the clip rectangle shows exactly the part of the whole
// sprite that lies inside (SDL rounds the cut source rectangle, which can shift a column of texels).

namespace engine {
namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;
using Op = SoftwareRenderer::Op;
using Tint = SoftwareRenderer::Tint;

// Turns a 0 to 1 channel into 0 to 255, rounded: 0.5 gives 127.5 and so 128. The negated test also
// sends NaN to 0, and the clamp keeps the result within a byte, which Pack relies on.
u32 Byte(float v) {
    if (!(v > 0.0f)) return 0;
    return static_cast<u32>(std::lround(std::min(v, 1.0f) * 255.0f));
}

// C's float-to-int conversion (toward zero), kept in a range where sums cannot overflow.
int Trunc(float v) {
    // NaN fails the comparison too, so it lands here and becomes 0. With both limits at 2^28, a
    // position plus a size is at most 2^29, well inside an int.
    if (!(v > -(1 << 28))) return v != v ? 0 : -(1 << 28);
    if (v > (1 << 28)) return 1 << 28;
    return static_cast<int>(v);
}

// Red sits in the lowest byte and alpha in the highest. Channels must be at most 255, because a
// larger one would spill into its neighbour.
constexpr u32 Pack(u32 r, u32 g, u32 b, u32 a) { return r | g << 8 | b << 16 | a << 24; }
// Takes channel i, counted 0 to 3 from red to alpha; the shift binds tighter than the mask.
constexpr u32 Ch(u32 p, int i) { return p >> (8 * i) & 255u; }

// ---- One pixel at a time (the reference for the vector code, and its tails) ----

u32 BlendFastPx(u32 s, u32 d) {
    const u32 a = s >> 24;
    // These two exits are needed for exact results: shifting divides by 256, so an opaque 255
    // would come out as 255 * 255 >> 8 = 254.
    if (a == 0) return d;
    if (a == 255) return s;
    const u32 ia = 255 - a;
    // Both terms round down, so results run a little low. Alpha 128 over an opaque pixel gives 127
    // + 126 = 253 for the new alpha.
    return Pack(((Ch(s, 0) * a) >> 8) + ((Ch(d, 0) * ia) >> 8),
                ((Ch(s, 1) * a) >> 8) + ((Ch(d, 1) * ia) >> 8),
                ((Ch(s, 2) * a) >> 8) + ((Ch(d, 2) * ia) >> 8), ((a * 255) >> 8) + ((Ch(d, 3) * ia) >> 8));
}

// Exact at both ends without special cases: alpha 0 returns d and alpha 255 returns s. The two
// terms are at most a and 255 - a, so a channel cannot pass 255. Example: 200 at alpha 128 over
// 100 gives 100 + 49 = 149.
u32 BlendPx(u32 s, u32 d) {
    const u32 a = s >> 24, ia = 255 - a;
    return Pack(Ch(s, 0) * a / 255 + Ch(d, 0) * ia / 255, Ch(s, 1) * a / 255 + Ch(d, 1) * ia / 255,
                Ch(s, 2) * a / 255 + Ch(d, 2) * ia / 255, a + Ch(d, 3) * ia / 255);
}

// Scales each channel by the tint and rounds down; 255 leaves a channel unchanged. The tint's
// alpha fades the sprite by scaling the source alpha.
u32 TintPx(u32 s, const Tint& t) {
    return Pack(Ch(s, 0) * t.r / 255, Ch(s, 1) * t.g / 255, Ch(s, 2) * t.b / 255, Ch(s, 3) * t.a / 255);
}

// The single-pixel counterpart of RowOp, used by BlitRotated, where neighbouring target pixels
// need not come from neighbouring source pixels. A change to an operation has to be made in both,
// or turned sprites will look different from upright ones.
u32 PixelOp(Op op, u32 s, u32 d, const Tint& t) {
    switch (op) {
    case Op::Copy:
        return s;
    case Op::CopyTinted:
        // The tint alpha is set to 255 so that the source alpha passes through unchanged.
        return TintPx(s, Tint{t.r, t.g, t.b, 255});
    case Op::BlendFast:
        return BlendFastPx(s, d);
    case Op::Blend:
        return BlendPx(s, d);
    case Op::BlendTinted:
        return BlendPx(TintPx(s, t), d);
    }
    return d;
}

// A see-through colour over `d`: c = d*(255-a)/255 + premultiplied colour.
u32 FillBlendPx(u32 d, u32 pr, u32 pg, u32 pb, u32 a) {
    // The colour must already be multiplied by a: then pr, pg and pb are at most a, the faded
    // target is at most 255 - a, and the sum stays within a byte.
    const u32 ia = 255 - a;
    return Pack(Ch(d, 0) * ia / 255 + pr, Ch(d, 1) * ia / 255 + pg, Ch(d, 2) * ia / 255 + pb,
                Ch(d, 3) * ia / 255 + a);
}

// ---- Whole rows ----

#if defined(__SSE2__)
// Two pixels per register, one channel per 16-bit lane (R G B A R G B A).
inline __m128i Div255(__m128i x) { // floor(x / 255) for every x up to 255 * 255
    // Multiplies by 32897 and drops 23 bits in all, 16 through the high half and 7 through the
    // shift. For 254 the high half is 127 and the result 0; for 255 it is 128 and the result 1.
    // The multiply must be the unsigned one, since both the constant and the products use the top
    // bit.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}
// Copies lane 3 of each pixel, its alpha, over that pixel's four lanes, so one multiply scales the
// whole pixel.
inline __m128i AlphaOf(__m128i v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF); }
// The set call lists the highest lane first, so the 255s fall on lanes 7 and 3, the alpha lanes.
// Or-ing them into a multiplier makes it exactly 255 there.
inline __m128i AlphaLanes() { return _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0); }
// Unaligned access, because a row may start at any pixel of a buffer.
inline __m128i Load(const u32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(u32* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
// Bit masks of four pixels' alpha: all clear, all opaque.
inline int ClearMask(__m128i s) {
    // Each pixel gives four equal bits, so 0xFFFF means all four match and any nonzero value means
    // at least one does.
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, _mm_set1_epi32(static_cast<int>(0xff000000u))),
                                             _mm_setzero_si128()));
}
inline int OpaqueMask(__m128i s) {
    const __m128i am = _mm_set1_epi32(static_cast<int>(0xff000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, am), am));
}

inline __m128i BlendFastHalf(__m128i s, __m128i d) {
    const __m128i a = AlphaOf(s);
    const __m128i ms = _mm_or_si128(a, AlphaLanes()); // alpha itself is scaled by 255
    // For values from 0 to 255, xor with 255 equals 255 - a. The largest product, 255 * 255 =
    // 65025, still fits an unsigned 16-bit lane, which is why the shifts that follow are logical
    // ones.
    const __m128i md = _mm_xor_si128(a, _mm_set1_epi16(255));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, ms), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, md), 8));
}
inline __m128i BlendHalf(__m128i s, __m128i d) {
    // Same steps as BlendFastHalf but with exact division: the alpha lane becomes a * 255 / 255 =
    // a, matching the plain a in BlendPx.
    const __m128i a = AlphaOf(s);
    const __m128i ms = _mm_or_si128(a, AlphaLanes());
    const __m128i md = _mm_xor_si128(a, _mm_set1_epi16(255));
    return _mm_add_epi16(Div255(_mm_mullo_epi16(s, ms)), Div255(_mm_mullo_epi16(d, md)));
}
#endif

#if defined(MURKHOLD_AVX2)
// The same blends eight pixels at a time. Each returns how many pixels it did (a multiple of 8);
// the callers finish the row.
namespace avx2 {
// Lets these functions use AVX2 while the rest of the program is built for the baseline processor.
// They may run only after HasAvx2 has said yes, otherwise the processor stops on an unknown
// instruction.
#define MURKHOLD_AVX2_FN __attribute__((target("avx2")))
MURKHOLD_AVX2_FN inline __m256i Div255(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}
MURKHOLD_AVX2_FN inline __m256i AlphaOf(__m256i v) {
    // The 256-bit shuffles work on each 128-bit half separately, so this is the SSE2 version done
    // twice, covering four pixels.
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xFF), 0xFF);
}
MURKHOLD_AVX2_FN inline __m256i AlphaLanes() {
    return _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
}
MURKHOLD_AVX2_FN inline __m256i Load(const u32* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
MURKHOLD_AVX2_FN inline void Store(u32* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
MURKHOLD_AVX2_FN inline __m256i AlphaMask() { return _mm256_set1_epi32(static_cast<int>(0xff000000u)); }

MURKHOLD_AVX2_FN int BlendFastRow(u32* d, const u32* s, int n) {
    const __m256i zero = _mm256_setzero_si256(), am = AlphaMask(), ff = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = Load(s + i);
        const __m256i sa = _mm256_and_si256(sv, am);
        const __m256i clear = _mm256_cmpeq_epi32(sa, zero), opaque = _mm256_cmpeq_epi32(sa, am);
        const int cm = _mm256_movemask_epi8(clear), om = _mm256_movemask_epi8(opaque);
        // All 32 mask bits set reads as -1. Eight clear pixels leave the target alone, and eight
        // opaque ones are stored without loading the target.
        if (cm == -1) continue;
        if (om == -1) {
            Store(d + i, sv);
            continue;
        }
        const __m256i dv = Load(d + i);
        // The lambda carries the target attribute itself, as it is a function of its own.
        auto half = [&](__m256i sh, __m256i dh) MURKHOLD_AVX2_FN {
            const __m256i a = AlphaOf(sh);
            const __m256i ms = _mm256_or_si256(a, AlphaLanes()), md = _mm256_xor_si256(a, ff);
            return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(sh, ms), 8),
                                    _mm256_srli_epi16(_mm256_mullo_epi16(dh, md), 8));
        };
        // Unpack and pack both work within 128-bit halves, so the pixels come back in their old
        // order and need no permute.
        __m256i r = _mm256_packus_epi16(half(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero)),
                                        half(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero)));
        // Mixed groups are patched pixel by pixel: the shift blend would lower opaque pixels to
        // 254 and darken the target under clear ones. A pixel cannot be both, so the order of the
        // two selects does not matter.
        if (cm | om) r = _mm256_blendv_epi8(_mm256_blendv_epi8(r, sv, opaque), dv, clear);
        Store(d + i, r);
    }
    return i;
}

MURKHOLD_AVX2_FN inline __m256i BlendHalf(__m256i sh, __m256i dh) {
    const __m256i a = AlphaOf(sh);
    const __m256i ms = _mm256_or_si256(a, AlphaLanes()), md = _mm256_xor_si256(a, _mm256_set1_epi16(255));
    return _mm256_add_epi16(Div255(_mm256_mullo_epi16(sh, ms)), Div255(_mm256_mullo_epi16(dh, md)));
}

MURKHOLD_AVX2_FN int BlendRow(u32* d, const u32* s, int n) {
    const __m256i zero = _mm256_setzero_si256(), am = AlphaMask();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = Load(s + i);
        const __m256i sa = _mm256_and_si256(sv, am);
        // With exact division these tests only save work: the blend itself returns the target for
        // alpha 0 and the source for alpha 255, so no per-pixel patching follows.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, zero)) == -1) continue;
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, am)) == -1) {
            Store(d + i, sv);
            continue;
        }
        const __m256i dv = Load(d + i);
        Store(d + i,
              _mm256_packus_epi16(BlendHalf(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero)),
                                  BlendHalf(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero))));
    }
    return i;
}

MURKHOLD_AVX2_FN int BlendTintedRow(u32* d, const u32* s, int n, const Tint& t) {
    const __m256i zero = _mm256_setzero_si256(), am = AlphaMask();
    const auto tr = static_cast<short>(t.r), tg = static_cast<short>(t.g), tb = static_cast<short>(t.b),
               ta = static_cast<short>(t.a);
    // Lanes are listed from the top down, so red ends in lane 0 of each pixel, matching the
    // unpacked bytes.
    const __m256i tint = _mm256_set_epi16(ta, tb, tg, tr, ta, tb, tg, tr, ta, tb, tg, tr, ta, tb, tg, tr);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = Load(s + i);
        // A clear pixel stays clear under any tint, so the group can be skipped. There is no
        // shortcut for opaque pixels, because the tint still changes their colour or alpha.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sv, am), zero)) == -1) continue;
        const __m256i dv = Load(d + i);
        const __m256i lo = Div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sv, zero), tint));
        const __m256i hi = Div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sv, zero), tint));
        Store(d + i, _mm256_packus_epi16(BlendHalf(lo, _mm256_unpacklo_epi8(dv, zero)),
                                         BlendHalf(hi, _mm256_unpackhi_epi8(dv, zero))));
    }
    return i;
}

MURKHOLD_AVX2_FN int FillBlendRow(u32* d, int n, u32 pr, u32 pg, u32 pb, u32 a) {
    const __m256i zero = _mm256_setzero_si256();
    const auto sr = static_cast<short>(pr), sg = static_cast<short>(pg), sb = static_cast<short>(pb),
               sa = static_cast<short>(a);
    // Holds the premultiplied colour, with plain a in the alpha lane, as FillBlendPx adds it.
    const __m256i pre = _mm256_set_epi16(sa, sb, sg, sr, sa, sb, sg, sr, sa, sb, sg, sr, sa, sb, sg, sr);
    const __m256i ia = _mm256_set1_epi16(static_cast<short>(255 - a));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i dv = Load(d + i);
        const __m256i lo =
            _mm256_add_epi16(Div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), ia)), pre);
        const __m256i hi =
            _mm256_add_epi16(Div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), ia)), pre);
        Store(d + i, _mm256_packus_epi16(lo, hi));
    }
    return i;
}
#undef MURKHOLD_AVX2_FN
} // namespace avx2

bool HasAvx2() {
    // A static local is set up once, on the first call, so later rows only read the stored answer.
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return yes;
}
#endif

// i carries on through three stages. With AVX2, a row of 23 pixels has 16 done by eights, 4 by the
// SSE2 loop and the last 3 one at a time. All stages must give the same result, or a sprite would
// show seams where the stages meet.
void BlendFastRow(u32* d, const u32* s, int n) {
    int i = 0;
#if defined(MURKHOLD_AVX2)
    if (n >= 8 && HasAvx2()) i = avx2::BlendFastRow(d, s, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i);
        const int clear = ClearMask(sv), opaque = OpaqueMask(sv);
        if (clear == 0xFFFF) continue;
        if (opaque == 0xFFFF) {
            Store(d + i, sv);
            continue;
        }
        const __m128i dv = Load(d + i);
        __m128i r = _mm_packus_epi16(BlendFastHalf(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero)),
                                     BlendFastHalf(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero)));
        if (clear | opaque) { // clear pixels keep the target, opaque ones replace it
            const __m128i am = _mm_set1_epi32(static_cast<int>(0xff000000u));
            const __m128i sa = _mm_and_si128(sv, am);
            const __m128i c = _mm_cmpeq_epi32(sa, zero), o = _mm_cmpeq_epi32(sa, am);
            // SSE2 has no select instruction, so it is built from masks: the blend where neither
            // mask is set, the target under c, the source under o.
            r = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(c, o), r),
                             _mm_or_si128(_mm_and_si128(c, dv), _mm_and_si128(o, sv)));
        }
        Store(d + i, r);
    }
#endif
    for (; i < n; ++i)
        d[i] = BlendFastPx(s[i], d[i]);
}

// Same three stages as BlendFastRow, but with BlendPx arithmetic. Skipping clear groups and
// storing opaque ones gives what the full blend would.
void BlendRow(u32* d, const u32* s, int n) {
    int i = 0;
#if defined(MURKHOLD_AVX2)
    if (n >= 8 && HasAvx2()) i = avx2::BlendRow(d, s, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i);
        if (ClearMask(sv) == 0xFFFF) continue;
        if (OpaqueMask(sv) == 0xFFFF) {
            Store(d + i, sv);
            continue;
        }
        const __m128i dv = Load(d + i);
        Store(d + i, _mm_packus_epi16(BlendHalf(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero)),
                                      BlendHalf(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero))));
    }
#endif
    for (; i < n; ++i)
        d[i] = BlendPx(s[i], d[i]);
}

// Tints first and blends second, as BlendPx(TintPx(s, t), d) does; swapping the two would tint the
// target as well.
void BlendTintedRow(u32* d, const u32* s, int n, const Tint& t) {
    int i = 0;
#if defined(MURKHOLD_AVX2)
    if (n >= 8 && HasAvx2()) i = avx2::BlendTintedRow(d, s, n, t);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const auto tr = static_cast<short>(t.r), tg = static_cast<short>(t.g), tb = static_cast<short>(t.b),
               ta = static_cast<short>(t.a);
    const __m128i tint = _mm_set_epi16(ta, tb, tg, tr, ta, tb, tg, tr);
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i);
        if (ClearMask(sv) == 0xFFFF) continue;
        const __m128i dv = Load(d + i);
        // Division by 255 brings the tinted channels back to 0 to 255, so BlendHalf's next product
        // fits 16 bits again.
        const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), tint));
        const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), tint));
        Store(d + i, _mm_packus_epi16(BlendHalf(lo, _mm_unpacklo_epi8(dv, zero)),
                                      BlendHalf(hi, _mm_unpackhi_epi8(dv, zero))));
    }
#endif
    for (; i < n; ++i)
        d[i] = BlendPx(TintPx(s[i], t), d[i]);
}

// Writes pixels without reading the target, so Blit may treat the area as covered. The tint's
// alpha is replaced by 255 and source alpha is kept; DrawTexture picks this only for opaque
// regions and a tint alpha of 255.
void CopyTintedRow(u32* d, const u32* s, int n, const Tint& t) {
    const Tint colour{t.r, t.g, t.b, 255};
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const auto tr = static_cast<short>(t.r), tg = static_cast<short>(t.g), tb = static_cast<short>(t.b);
    const __m128i tint = _mm_set_epi16(255, tb, tg, tr, 255, tb, tg, tr);
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i);
        Store(d + i, _mm_packus_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), tint)),
                                      Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), tint))));
    }
#endif
    for (; i < n; ++i)
        d[i] = TintPx(s[i], colour);
}

void FillBlendRow(u32* d, int n, u32 r, u32 g, u32 b, u32 a) {
    // Multiplied once for the whole row, rounding down: 200 at alpha 128 gives 100. That keeps pr,
    // pg and pb at or below a, as FillBlendPx needs.
    const u32 pr = r * a / 255, pg = g * a / 255, pb = b * a / 255;
    int i = 0;
#if defined(MURKHOLD_AVX2)
    if (n >= 8 && HasAvx2()) i = avx2::FillBlendRow(d, n, pr, pg, pb, a);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const auto sr = static_cast<short>(pr), sg = static_cast<short>(pg), sb = static_cast<short>(pb),
               sa = static_cast<short>(a);
    const __m128i pre = _mm_set_epi16(sa, sb, sg, sr, sa, sb, sg, sr);
    const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - a));
    for (; i + 4 <= n; i += 4) {
        const __m128i dv = Load(d + i);
        const __m128i lo = _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), ia)), pre);
        const __m128i hi = _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), ia)), pre);
        Store(d + i, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
        d[i] = FillBlendPx(d[i], pr, pg, pb, a);
}

// Runs one operation over n neighbouring pixels. Source and target must not overlap, because Copy
// uses memcpy and the vector loops load several pixels before storing.
void RowOp(Op op, u32* d, const u32* s, int n, const Tint& t) {
    switch (op) {
    case Op::Copy:
        std::memcpy(d, s, static_cast<size_t>(n) * 4);
        break;
    case Op::CopyTinted:
        CopyTintedRow(d, s, n, t);
        break;
    case Op::BlendFast:
        BlendFastRow(d, s, n);
        break;
    case Op::Blend:
        BlendRow(d, s, n);
        break;
    case Op::BlendTinted:
        BlendTintedRow(d, s, n, t);
        break;
    }
}

// Source pixel of destination pixel i when `srcLen` pixels are stretched over `dstLen`.
struct Stretch {
    // Source pixels per destination pixel, with 16 fraction bits. The 64-bit type keeps i * step
    // from overflowing for large destinations.
    u64 step;
    int start;
    // dstLen must be above 0, since it is the divisor; DrawTexture and EndLayer return early on
    // empty destinations.
    Stretch(int srcStart, int srcLen, int dstLen)
        : step((static_cast<u64>(srcLen) << 16) / static_cast<u64>(dstLen)), start(srcStart) {}
    // Starting half a step in samples the middle of each destination pixel. 2 pixels over 5 has
    // step 26214 and shows 0, 0, 0, 1, 1; 4 over 2 shows 1 and 3. For i below dstLen the result
    // stays inside the source run.
    int At(int i) const { return start + static_cast<int>((step / 2 + static_cast<u64>(i) * step) >> 16); }
};

// Cohen-Sutherland clipping of a line to a rectangle (inclusive edges), in whole pixels; false when
// nothing of it is inside.
bool ClipLine(int rx0, int ry0, int rx1, int ry1, int& x1, int& y1, int& x2, int& y2) {
    // An empty clip box reaches this as a far edge before the near one, because DrawLine passes
    // the far edges minus one.
    if (rx1 < rx0 || ry1 < ry0) return false;
    // One bit per side the point lies beyond: 1 above, 2 below, 4 left, 8 right. 0 means inside.
    auto code = [&](int x, int y) {
        int c = 0;
        if (y < ry0)
            c |= 1;
        else if (y > ry1)
            c |= 2;
        if (x < rx0)
            c |= 4;
        else if (x > rx1)
            c |= 8;
        return c;
    };
    if (x1 >= rx0 && x1 <= rx1 && x2 >= rx0 && x2 <= rx1 && y1 >= ry0 && y1 <= ry1 && y2 >= ry0 && y2 <= ry1)
        return true;
    if ((x1 < rx0 && x2 < rx0) || (x1 > rx1 && x2 > rx1) || (y1 < ry0 && y2 < ry0) || (y1 > ry1 && y2 > ry1))
        return false;
    int c1 = code(x1, y1), c2 = code(x2, y2);
    while (c1 || c2) {
        // Both ends lie beyond the same side, so the line between them cannot enter the rectangle.
        if (c1 & c2) return false;
        const int c = c1 ? c1 : c2;
        long long x = 0, y = 0;
        // 64 bits, because coordinates reach 2^28 either way and the products below can reach
        // about 2^58.
        const long long dx = static_cast<long long>(x2) - x1, dy = static_cast<long long>(y2) - y1;
        // dy is not 0 here: one end is above the edge and the other is not, or the shared-side
        // test would have returned. The same holds for the divisor in the other branches. Example:
        // (-10, 0) to (10, 20) with left edge 0 moves the first end to (0, 10).
        if (c & 1) {
            y = ry0;
            x = x1 + dx * (y - y1) / dy;
        } else if (c & 2) {
            y = ry1;
            x = x1 + dx * (y - y1) / dy;
        } else if (c & 4) {
            x = rx0;
            y = y1 + dy * (x - x1) / dx;
        } else {
            x = rx1;
            y = y1 + dy * (x - x1) / dx;
        }
        // c was taken from c1 whenever c1 was nonzero, so equality tells that the first end is the
        // one to move. Its code is worked out again because it may still be beyond another side.
        if (c == c1) {
            x1 = static_cast<int>(x);
            y1 = static_cast<int>(y);
            c1 = code(x1, y1);
        } else {
            x2 = static_cast<int>(x);
            y2 = static_cast<int>(y);
            c2 = code(x2, y2);
        }
    }
    return true;
}

} // namespace

// Returns uninitialised memory or throws std::bad_alloc, so callers need no null check. The block
// must go back through FreePages.
void* SoftwareRenderer::AllocatePages(std::size_t bytes) {
#if defined(__linux__)
    constexpr std::size_t kHuge = std::size_t{2} << 20;
    if (bytes >= kHuge / 2) {
        // Rounded up to whole 2 MiB pages, since aligned_alloc wants a size that is a multiple of
        // the alignment: 3 MiB becomes 4 MiB. Requests from 1 MiB upwards take this path.
        const std::size_t size = (bytes + kHuge - 1) / kHuge * kHuge;
        void* p = std::aligned_alloc(kHuge, size);
        if (!p) throw std::bad_alloc();
        madvise(p, size, MADV_HUGEPAGE); // a hint; ordinary pages if refused
        return p;
    }
#endif
    // malloc(0) may return null, which would look like a failure here, so at least one byte is
    // asked for.
    void* p = std::malloc(bytes ? bytes : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

// Memory from malloc and from aligned_alloc both goes back through free, so the size is not
// needed.
void SoftwareRenderer::FreePages(void* p, std::size_t) { std::free(p); }

// Works out where the turned sprite lands and how to sample it. w and h are the stretched size,
// and centre is relative to the sprite's corner. DrawTexture uses the box to place the sprite, and
// BlitRotated uses it for its loops.
SoftwareRenderer::Turn::Turn(int w, int h, Vector2 centre, double degrees) {
    // The box of the turned pixel centres, in whole pixels relative to the sprite's corner.
    const double rad = degrees * (std::numbers::pi / 180.0);
    const double sine = std::sin(rad), cosine = std::cos(rad);
    const double cx = centre.x, cy = centre.y;
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    // The four corner pixels' centres are enough, as the extremes of a turned rectangle lie at its
    // corners.
    for (double px : {0.5, w - 0.5})
        for (double py : {0.5, h - 0.5}) {
            const double ox = px - cx, oy = py - cy;
            const double tx = cosine * ox - sine * oy + cx, ty = sine * ox + cosine * oy + cy;
            minX = std::min(minX, tx), maxX = std::max(maxX, tx);
            minY = std::min(minY, ty), maxY = std::max(maxY, ty);
        }
    box.x = static_cast<int>(std::floor(minX));
    box.y = static_cast<int>(std::floor(minY));
    box.w = static_cast<int>(std::ceil(maxX)) - box.x;
    box.h = static_cast<int>(std::ceil(maxY)) - box.y;
    // Sampling runs backwards: from a turned pixel to the pixel it shows.
    sampleSin = -sine;
    sampleCos = cosine;
    const double quarters = degrees / 90;
    // The angle must be small enough for the cast to int; DrawTexture refuses 1e7 degrees and
    // beyond.
    if (static_cast<int>(quarters) == quarters) { // quarter turns are exact
        // The added 4 handles negative turns, where % gives a negative rest: -90 degrees is -1,
        // then 3. 450 degrees is 5, then 1.
        quarter = ((static_cast<int>(quarters) % 4) + 4) % 4;
        // Set outright because the box of centres can be too small. A 4 x 3 sprite turned 90
        // degrees about (2, 1.5) has its centres between x 1 and 3, which gives 2 columns where 3
        // are needed.
        box.w = quarter & 1 ? h : w;
        box.h = quarter & 1 ? w : h;
    }
}

SoftwareRenderer::SoftwareRenderer(int width, int height) {
    // Negative sizes become 0 before the cast to size_t, which would otherwise turn them into huge
    // ones.
    mOutput.w = std::max(0, width);
    mOutput.h = std::max(0, height);
    mOutput.px.assign(static_cast<size_t>(mOutput.w) * static_cast<size_t>(mOutput.h), Pack(0, 0, 0, 255));
    mClip = FullBox();
}

void SoftwareRenderer::Clear(Color c) {
    // The whole target, whatever the clip; written when first needed (most of a frame is covered
    // again by what is drawn next, and writing it twice costs as much as a large part of the frame).
    Buffer& t = *mTarget;
    // Each row y owes this colour in columns owed0 to owed1, the end excluded. A second Clear
    // simply replaces what the first still owed, so those pixels are not written twice.
    t.owedColour = Pack(Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    t.owed0.assign(static_cast<size_t>(t.h), 0);
    t.owed1.assign(static_cast<size_t>(t.h), t.w);
    // Counts the rows that still owe something; at 0 Settle returns at once.
    t.owedRows = t.w > 0 ? t.h : 0;
}

// Pays the owed clear colour inside b so that it can be drawn on. b must lie within the target, as
// rows are indexed directly. Pass covered only if every pixel of b is about to be overwritten
// without being read; otherwise old pixels from before the Clear would show through.
void SoftwareRenderer::Settle(Buffer& t, const Box& b, bool covered) {
    if (t.owedRows == 0 || b.Empty()) return;
    const u32 c = t.owedColour;
    for (int y = b.y0; y < b.y1; ++y) {
        int& o0 = t.owed0[static_cast<size_t>(y)];
        int& o1 = t.owed1[static_cast<size_t>(y)];
        // Skips rows that are paid up and rows whose owed run misses the box. Letting a paid row
        // through would count it off owedRows a second time.
        if (o0 >= o1 || o1 <= b.x0 || o0 >= b.x1) continue;
        u32* row = t.px.data() + static_cast<size_t>(y) * t.w;
        // What is drawn over needs the colour first unless it is covered whatever was there.
        if (!covered) std::fill(row + std::max(o0, b.x0), row + std::min(o1, b.x1), c);
        // Of the parts beside the box the longer one stays owed (the owed part of a row is one run).
        const int l0 = o0, l1 = std::min(o1, b.x0), r0 = std::max(o0, b.x1), r1 = o1;
        // Example: a row owing 0 to 100 and a box from 30 to 50 leave 30 pixels on the left and 50
        // on the right. The left part is filled now and 50 to 100 stays owed.
        const int ln = std::max(0, l1 - l0), rn = std::max(0, r1 - r0);
        if (ln >= rn) {
            if (rn > 0) std::fill(row + r0, row + r1, c);
            o0 = l0, o1 = l0 + ln;
        } else {
            if (ln > 0) std::fill(row + l0, row + l1, c);
            o0 = r0, o1 = r1;
        }
        // The row has just been paid in full. This happens once per row after a Clear, because the
        // test above skips empty runs.
        if (o0 >= o1) --t.owedRows;
    }
}

// Needed before a buffer's pixels are read as a whole; the colour is really written, since nothing
// is about to cover it.
void SoftwareRenderer::SettleAll(Buffer& t) { Settle(t, Box{0, 0, t.w, t.h}, false); }

void SoftwareRenderer::SetClip(std::optional<Rect> clip) {
    if (!clip) {
        mClip = FullBox();
        return;
    }
    // Whole pixels: the edges round down.
    const float x0 = std::floor(clip->x), y0 = std::floor(clip->y);
    // The far edge is rounded from the sum, not from the width: x 10.7 and width 5.6 give 10 to
    // 16, six columns. Clips that share an edge therefore meet without gap or overlap.
    const float x1 = std::floor(clip->x + clip->width), y1 = std::floor(clip->y + clip->height);
    auto to = [](float v, int hi) {
        // Clamped as a float before the cast, so huge values cannot overflow an int; NaN becomes
        // 0. The clip thus stays within the target, and drawing code relies on that for its
        // indexing.
        return v != v ? 0 : static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi)));
    };
    mClip = Box{to(x0, mTarget->w), to(y0, mTarget->h), to(x1, mTarget->w), to(y1, mTarget->h)};
    if (x1 < x0 || y1 < y0) mClip = Box{}; // a negative size shows nothing
}

// Expects a box already cut to the target and channels from 0 to 255. A fully clear colour returns
// before Settle, so the owed rows stay owed.
void SoftwareRenderer::FillBox(const Box& b, u32 r, u32 g, u32 bl, u32 a) {
    if (b.Empty() || a == 0) return;
    // An opaque fill overwrites the box, so the owed colour beneath it need not be written; a
    // see-through one reads it.
    Settle(*mTarget, b, a == 255);
    const int w = mTarget->w, n = b.x1 - b.x0;
    u32* px = mTarget->px.data();
    if (a == 255) {
        const u32 v = Pack(r, g, bl, 255);
        for (int y = b.y0; y < b.y1; ++y) {
            u32* row = px + static_cast<size_t>(y) * w;
            std::fill(row + b.x0, row + b.x1, v);
        }
        return;
    }
    for (int y = b.y0; y < b.y1; ++y)
        FillBlendRow(px + static_cast<size_t>(y) * w + b.x0, n, r, g, bl, a);
}

// Cuts the box to the clip. A box wholly outside ends up with its far edge at or before its near
// one, which is left to FillBox's Empty test.
void SoftwareRenderer::Fill(Box area, Color c) {
    area.x0 = std::max(area.x0, mClip.x0);
    area.y0 = std::max(area.y0, mClip.y0);
    area.x1 = std::min(area.x1, mClip.x1);
    area.y1 = std::min(area.y1, mClip.y1);
    FillBox(area, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
}

// Sizes that are NaN fail the greater-than-zero test as well and draw nothing.
void SoftwareRenderer::FillRect(const Rect& dst, Color c) {
    // An empty rectangle draws nothing (SDL would still put down one pixel); a thinner than one pixel
    // but not empty one keeps a pixel, so hairlines stay visible.
    if (!(dst.width > 0) || !(dst.height > 0)) return;
    // Position and size are truncated separately, so x 10.7 and width 5.6 fill columns 10 to 14,
    // one fewer than the same rectangle gives as a clip. A width of 0.4 becomes 1.
    const int x = Trunc(dst.x), y = Trunc(dst.y);
    const int w = std::max(Trunc(dst.width), 1), h = std::max(Trunc(dst.height), 1);
    Fill(Box{x, y, x + w, y + h}, c);
}

void SoftwareRenderer::DrawLine(Vector2 a, Vector2 b, Color c) {
    // Whole-pixel end points (truncated), the line cut to the clip rectangle, then Bresenham's
    // points from one end to the other, both included.
    int x1 = Trunc(a.x), y1 = Trunc(a.y), x2 = Trunc(b.x), y2 = Trunc(b.y);
    // A line of no length is one pixel when opaque, and nothing when see-through (as SDL has it).
    if (x1 == x2 && y1 == y2 && Byte(c.a) != 255) return;
    // ClipLine's edges are inclusive, hence the minus one. The end points are changed in place and
    // the stepping below runs between the cut ends. A longer line cut down to one pixel is still
    // drawn, as the length test came earlier.
    if (!ClipLine(mClip.x0, mClip.y0, mClip.x1 - 1, mClip.y1 - 1, x1, y1, x2, y2)) return;
    const u32 r = Byte(c.r), g = Byte(c.g), bl = Byte(c.b), al = Byte(c.a);
    if (al == 0) return;
    // The far edges get one more because a Box excludes them. Not covered, since the line touches
    // only some pixels of this box.
    Settle(*mTarget, Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1},
           false);
    const u32 pr = r * al / 255, pg = g * al / 255, pb = bl * al / 255, solid = Pack(r, g, bl, 255);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 > x2 ? -1 : 1, sy = y1 > y2 ? -1 : 1;
    const bool wide = dx >= dy;
    const int count = (wide ? dx : dy) + 1;
    // d tells when to step sideways: at 0 or above the line moves on both axes, below 0 only along
    // the longer one. From (0, 0) to (4, 2) d starts at 0 and the points are (0,0), (1,1), (2,1),
    // (3,2), (4,2).
    int d = wide ? 2 * dy - dx : 2 * dx - dy;
    const int inc1 = wide ? 2 * dy : 2 * dx, inc2 = wide ? 2 * (dy - dx) : 2 * (dx - dy);
    int x = x1, y = y1;
    u32* px = mTarget->px.data();
    // Each step moves along the longer axis, so no pixel is visited twice and a see-through line
    // keeps an even tone.
    for (int i = 0; i < count; ++i) {
        u32& p = px[static_cast<size_t>(y) * mTarget->w + x];
        p = al == 255 ? solid : FillBlendPx(p, pr, pg, pb, al);
        if (d < 0) {
            d += inc1;
            (wide ? x : y) += wide ? sx : sy;
        } else {
            d += inc2;
            x += sx;
            y += sy;
        }
    }
}

// Chooses the cheapest operation that gives the right pixels, then the path: Blit for upright,
// mirrored and half-turned sprites, BlitRotated for the rest. Missing pixels, empty rectangles and
// a fully clear tint draw nothing.
void SoftwareRenderer::DrawTexture(const Texture& tex, const Rect& src, const Rect& dst, Color tint,
                                   float rotationDegrees, bool flipX, bool flipY) {
    Texture::Impl* impl = tex.impl();
    if (!impl || !impl->surface || !impl->surface->pixels) return;
    const SDL_Surface* surface = impl->surface;
    // SDL's pitch is in bytes and can be larger than the width; Image counts it in pixels.
    const Image img{static_cast<const u32*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
    const IntRect asked{Trunc(src.x), Trunc(src.y), Trunc(src.width), Trunc(src.height)};
    // The source is cut to the texture; the destination stays as asked.
    IntRect from;
    // What is left of the source is stretched over the full destination: asking for x -4, width 12
    // leaves 8 columns from 0, and a 12 wide destination shows those 8 stretched.
    from.x = std::max(asked.x, 0);
    from.y = std::max(asked.y, 0);
    from.w = std::min(asked.x + asked.w, img.w) - from.x;
    from.h = std::min(asked.y + asked.h, img.h) - from.y;
    if (from.w <= 0 || from.h <= 0 || asked.w <= 0 || asked.h <= 0) return;
    const IntRect to{Trunc(dst.x), Trunc(dst.y), Trunc(dst.width), Trunc(dst.height)};
    if (to.w <= 0 || to.h <= 0) return;
    const Tint t{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    if (t.a == 0) return;
    // Each value is at most 255, so the and is 255 only when all four are 255.
    const bool tinted = (t.r & t.g & t.b & t.a) != 255;

    if (rotationDegrees == 0 && !flipX && !flipY) {
        Op op;
        // Copying needs both an opaque region and a tint alpha of 255; otherwise the target must
        // show through.
        if (t.a == 255 && SdlRegionOpaque(tex, SDL_Rect{asked.x, asked.y, asked.w, asked.h})) {
            op = tinted ? Op::CopyTinted : Op::Copy;
        } else if (tinted) {
            op = Op::BlendTinted;
        } else {
            const bool stretched = to.w != from.w || to.h != from.h;
            // Tests against the target, not the clip, so a sprite cut only by the clip rectangle
            // keeps the exact blend.
            const bool inside =
                to.x >= 0 && to.y >= 0 && to.x + to.w <= mTarget->w && to.y + to.h <= mTarget->h;
            op = stretched && inside ? Op::Blend : Op::BlendFast;
        }
        Blit(img, from, to, op, t, false, false);
        return;
    }

    // Opaque regions are not looked up here, but the picture is the same: both blends return an
    // opaque source pixel unchanged.
    const Op op = tinted ? Op::BlendTinted : Op::BlendFast;
    const double degrees = rotationDegrees;
    // NaN and infinity fail this test too, and the limit keeps Turn's cast to int in range.
    if (!(std::fabs(degrees) < 1e7)) return;
    const Vector2 centre{dst.width / 2.0f, dst.height / 2.0f};
    const Turn turn(to.w, to.h, centre, degrees);
    if (turn.quarter == 0 || turn.quarter == 2) {
        // Upright or upside down: a mirrored stretch (a half turn mirrors both ways), placed where
        // the turn about the unrounded centre puts it.
        const bool half = turn.quarter == 2;
        // A half turn mirrors both axes, so a mirror already asked for cancels out: flipX with a
        // half turn passes false for x and, without flipY, true for y.
        Blit(img, from, IntRect{to.x + turn.box.x, to.y + turn.box.y, to.w, to.h}, op, t, flipX != half,
             flipY != half);
        return;
    }
    BlitRotated(img, from, to, centre, turn, op, t, flipX, flipY);
}

// Stretches src over dst and draws the part inside the clip. Source positions are counted from
// dst's own corner, not from the clip, so cutting a sprite does not shift its texels. img must not
// be the target's own memory.
void SoftwareRenderer::Blit(const Image& img, const IntRect& src, const IntRect& dst, Op op, Tint tint,
                            bool flipX, bool flipY) {
    const Box vis{std::max(dst.x, mClip.x0), std::max(dst.y, mClip.y0), std::min(dst.x + dst.w, mClip.x1),
                  std::min(dst.y + dst.h, mClip.y1)};
    if (vis.Empty()) return;
    const int n = vis.x1 - vis.x0;
    // Equal widths make the step exactly 65536, so column i shows i and whole runs can go to
    // RowOp. Rows may still be stretched or flipped.
    const bool straight = !flipX && src.w == dst.w; // columns one to one
    const Stretch sx(src.x, src.w, dst.w), sy(src.y, src.h, dst.h);
    if (!straight) {
        // The column table is worked out once and shared by all rows. It is a member, so its
        // memory is reused from draw to draw.
        mMapX.resize(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            // Column within dst: with dst.x at -3 and the clip at 0 the first is 3. Flipped in a
            // width of 10 that reads column 6.
            const int i = vis.x0 - dst.x + k;
            mMapX[static_cast<size_t>(k)] = sx.At(flipX ? dst.w - 1 - i : i);
        }
    }
    const int firstCol = src.x + (vis.x0 - dst.x);
    const int stride = mTarget->w;
    u32* const base = mTarget->px.data();
    // -1 matches no source row, so the first pass never takes the repeat path with lastOut still
    // null.
    int lastRow = -1;
    const u32* lastOut = nullptr;
    // Must come before the loop writes anything. The copying operations fill the whole visible
    // box, so they count as covered.
    Settle(*mTarget, vis, op == Op::Copy || op == Op::CopyTinted);
    for (int y = vis.y0; y < vis.y1; ++y) {
        const int i = y - dst.y;
        const int row = sy.At(flipY ? dst.h - 1 - i : i);
        u32* out = base + static_cast<size_t>(y) * stride + vis.x0;
        const u32* in = img.px + static_cast<size_t>(row) * img.pitch;
        // Only for copies, whose output depends on the source alone. A blended row also depends on
        // what lies under it and has to be done anew.
        if ((op == Op::Copy || op == Op::CopyTinted) && row == lastRow) {
            std::memcpy(out, lastOut, static_cast<size_t>(n) * 4); // stretched rows repeat
        } else if (straight) {
            RowOp(op, out, in + firstCol, n, tint);
        } else if (op == Op::Copy) {
            for (int k = 0; k < n; ++k)
                out[k] = in[mMapX[static_cast<size_t>(k)]];
        } else {
            // Columns are gathered once per source row; repeated rows find them still in mRow,
            // since op does not change during the call.
            if (row != lastRow) {
                mRow.resize(static_cast<size_t>(n));
                for (int k = 0; k < n; ++k)
                    mRow[static_cast<size_t>(k)] = in[mMapX[static_cast<size_t>(k)]];
            }
            RowOp(op, out, mRow.data(), n, tint);
        }
        lastRow = row;
        lastOut = out;
    }
}

// Walks the visible part of the turned box and looks up, for each pixel, which sprite pixel it
// shows. Working backwards like this leaves no holes, which turning source pixels forwards could.
void SoftwareRenderer::BlitRotated(const Image& img, const IntRect& src, const IntRect& dst, Vector2 centre,
                                   const Turn& turn, Op op, Tint tint, bool flipX, bool flipY) {
    // The sprite is first stretched to dst's size (image S, w x h), mirrored, then turned about
    // `centre` (relative to dst's corner) into turn.box.
    const int w = dst.w, h = dst.h;
    const Stretch sx(src.x, src.w, w), sy(src.y, src.h, h);
    const double cx = centre.x, cy = centre.y;
    const int boxX = turn.box.x, boxY = turn.box.y, boxW = turn.box.w, boxH = turn.box.h;
    const int quarter = turn.quarter;
    const double sampleSin = turn.sampleSin, sampleCos = turn.sampleCos;
    const Box vis{std::max(dst.x + boxX, mClip.x0), std::max(dst.y + boxY, mClip.y0),
                  std::min(dst.x + boxX + boxW, mClip.x1), std::min(dst.y + boxY + boxH, mClip.y1)};
    if (vis.Empty()) return;
    // Not covered: pixels of the box that fall outside the turned sprite keep what is there.
    Settle(*mTarget, vis, false);
    const int isin = static_cast<int>(sampleSin * 65536.0), icos = static_cast<int>(sampleCos * 65536.0);
    const int fcx = static_cast<int>(cx * 65536.0), fcy = static_cast<int>(cy * 65536.0);
    u32* const base = mTarget->px.data();
    for (int ty = vis.y0; ty < vis.y1; ++ty) {
        const int ry = ty - (dst.y + boxY); // row of the turned image
        u32* out = base + static_cast<size_t>(ty) * mTarget->w;
        // Offset of the box's first column and of this row from the turning centre, measured at
        // pixel centres.
        const double fx = boxX + 0.5 - cx, fy = boxY + ry + 0.5 - cy;
        const int rx0 = vis.x0 - (dst.x + boxX);
        // Position in the stretched sprite in 16.16 form. Taking off half a pixel turns a centre
        // at 3.5 into index 3. rx0 * icos jumps to the first visible column, so clipping does not
        // change which texels are picked.
        int sdx = static_cast<int>((icos * fx - isin * fy) + fcx - (1 << 15)) + rx0 * icos;
        int sdy = static_cast<int>((isin * fx + icos * fy) + fcy - (1 << 15)) + rx0 * isin;
        for (int tx = vis.x0; tx < vis.x1; ++tx) {
            const int rx = tx - (dst.x + boxX);
            int i = 0, j = 0;
            if (quarter == 1) {
                // With y pointing down this is a clockwise turn. For a 4 x 2 sprite the box's top
                // left pixel reads i 0, j 1, the sprite's bottom left.
                i = ry, j = h - 1 - rx;
            } else if (quarter == 3) {
                i = w - 1 - ry, j = rx;
            } else if (quarter >= 0) {
                i = quarter == 2 ? w - 1 - rx : rx;
                j = quarter == 2 ? h - 1 - ry : ry;
            } else {
                // The shift rounds down, so a position just before the edge becomes -1 and is
                // rejected below; a division would give 0 and smear the edge pixel.
                i = sdx >> 16;
                j = sdy >> 16;
                // Advanced before the bounds test, so skipped pixels still move the sampling point
                // along.
                sdx += icos;
                sdy += isin;
            }
            if (i < 0 || i >= w || j < 0 || j >= h) continue;
            // The sprite is mirrored before it is turned, so on the way back the mirror is undone
            // last.
            if (flipX) i = w - 1 - i;
            if (flipY) j = h - 1 - j;
            const u32 s = img.px[static_cast<size_t>(sy.At(j)) * img.pitch + sx.At(i)];
            out[tx] = PixelOp(op, s, out[tx], tint);
        }
    }
}

// Returns a copy of the output, w * h pixels from the top row down without padding. While a layer
// is open its drawing is not included yet.
std::vector<std::uint32_t> SoftwareRenderer::ReadPixels() {
    SettleAll(mOutput);
    return {mOutput.px.begin(), mOutput.px.end()};
}

bool SoftwareRenderer::SaveScreenshot(const std::filesystem::path& png) {
    // Screenshots are opaque whatever the clear colour's alpha.
    SettleAll(mOutput);
    // A copy, so forcing alpha to 255 leaves the output itself as it was.
    std::vector<u32> px(mOutput.px.begin(), mOutput.px.end());
    for (u32& p : px)
        p |= 0xff000000u;
    // The surface borrows px's memory instead of copying it, so px must outlive it; it is freed
    // before the function returns.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), mOutput.w, mOutput.h, 32, mOutput.w * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    // A surface that could not be made skips the save and takes the same error path, where
    // SDL_GetError is logged.
    bool ok = shot && IMG_SavePNG(shot, png.c_str()) == 0;
    if (!ok) Debug::LogError("cannot write screenshot " + png.string() + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

// Does the opacity work ahead of time, so the first DrawTexture of this texture need not wait for
// it.
void SoftwareRenderer::Prepare(const Texture& texture) { SdlLearnTranslucency(texture); }

// Sends drawing to a separate buffer until EndLayer. On false nothing has changed and drawing
// still goes to the current target. Layers do not nest.
bool SoftwareRenderer::BeginLayer(int width, int height, Color background) {
    if (mInLayer || width <= 0 || height <= 0) return false;
    if (width > (1 << 14) || height > (1 << 14)) {
        Debug::LogWarning("cannot create a drawing layer of " + std::to_string(width) + "x" +
                          std::to_string(height));
        return false;
    }
    // The buffer is kept between layers and resized only when the size changes.
    if (mLayer.w != width || mLayer.h != height) {
        mLayer.w = width;
        mLayer.h = height;
        mLayer.px.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    }
    // Saved before the clip is replaced; EndLayer puts it back.
    mOutputClip = mClip;
    mTarget = &mLayer;
    mClip = FullBox();
    mInLayer = true;
    // Small, and mostly drawn over in little pieces: written at once.
    mLayer.owedRows = 0;
    // The background's alpha is ignored: a layer starts out opaque. With owedRows at 0, Settle
    // returns before it looks at owed0 and owed1, which Clear sizes.
    std::fill(mLayer.px.begin(), mLayer.px.end(),
              Pack(Byte(background.r), Byte(background.g), Byte(background.b), 255));
    return true;
}

// Puts the output and its clip back and copies the layer over dst, stretched if the sizes differ.
// Without an open layer it does nothing.
void SoftwareRenderer::EndLayer(const Rect& dst) {
    if (!mInLayer) return;
    mInLayer = false;
    // A Clear made inside the layer may still be owed and must be written before the pixels serve
    // as a source image.
    SettleAll(mLayer);
    mTarget = &mOutput;
    mClip = mOutputClip;
    const IntRect to{Trunc(dst.x), Trunc(dst.y), Trunc(dst.width), Trunc(dst.height)};
    // Tested after the target is restored, so an empty destination drops the layer but leaves the
    // renderer ready to draw.
    if (to.w <= 0 || to.h <= 0) return;
    const Image img{mLayer.px.data(), mLayer.w, mLayer.w, mLayer.h};
    // Copy replaces the output pixels, alpha included, and ignores the tint, so the default one
    // will do.
    Blit(img, IntRect{0, 0, mLayer.w, mLayer.h}, to, Op::Copy, Tint{}, false, false);
}

} // namespace engine
