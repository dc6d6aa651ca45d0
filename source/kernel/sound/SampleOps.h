// The mixer's 16-bit sample arithmetic, eight lanes at a time where the processor has them:
// scaling is (s × g) >> 16 (rounding toward minus infinity) doubled with saturation, and sums
// saturate. The scalar forms compute exactly the same values.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Kernel::SampleOps {

inline std::int16_t Saturate(std::int32_t v) {
    return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

inline std::int16_t Scale(std::int16_t s, std::int16_t g) {
    return Saturate(((s * g) >> 16) * 2);
}

// out[i] = Scale(in[i], gain of its lane): left lanes (even) by `left`, right lanes by `right`.
inline void ScaleStereo(std::int16_t* out, const std::int16_t* in, std::size_t samples, std::int16_t left,
                        std::int16_t right) {
    std::size_t done = 0;
#if defined(__SSE2__)
    const __m128i gains = _mm_setr_epi16(left, right, left, right, left, right, left, right);
    const std::size_t lanes = samples / 8;
    for (std::size_t b = 0; b < lanes; ++b) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8 * b));
        const __m128i high = _mm_mulhi_epi16(s, gains);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8 * b), _mm_adds_epi16(high, high));
    }
    done = lanes * 8;
#endif
    for (std::size_t i = done; i < samples; ++i)
        out[i] = Scale(in[i], (i & 1) ? right : left);
}

// dst[i] = Scale(dst[i], gain).
inline void ScaleInPlace(std::int16_t* dst, std::size_t samples, std::int16_t gain) {
    ScaleStereo(dst, dst, samples, gain, gain);
}

// dst[i] = dst[i] + src[i], saturated.
inline void AddSaturate(std::int16_t* dst, const std::int16_t* src, std::size_t samples) {
    std::size_t done = 0;
#if defined(__SSE2__)
    const std::size_t lanes = samples / 8;
    for (std::size_t k = 0; k < lanes; ++k) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + 8 * k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 8 * k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 8 * k), _mm_adds_epi16(a, b));
    }
    done = lanes * 8;
#endif
    for (std::size_t i = done; i < samples; ++i)
        dst[i] = Saturate(dst[i] + src[i]);
}

} // namespace Kernel::SampleOps
