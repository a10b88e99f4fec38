#pragma once
// Byte searches the streaming tools run over every byte of a file. Most bytes are ordinary
// text, so they are crossed sixteen at a time where the processor allows it.

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace base {

// Index of the first byte equal to a or b in p[0, n); n when there is none.
inline std::size_t findEither(const char* p, std::size_t n, char a, char b)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb))));
        if (mask)
            return i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    for (; i < n; ++i)
        if (p[i] == a || p[i] == b)
            return i;
    return n;
}

// Calls visit(i) for the index of every byte below 32 in p[0, n), in order. Files with a line
// break after every segment have one every few bytes, so each block of sixteen is searched
// once, not once per hit.
template <typename Visit>
void forEachControlByte(const char* p, std::size_t n, Visit&& visit)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i limit = _mm_set1_epi8(31);
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, limit), v)));
        while (mask) {
            visit(i + static_cast<std::size_t>(__builtin_ctz(mask)));
            mask &= mask - 1;
        }
    }
#endif
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) < 32)
            visit(i);
}

} // namespace base
