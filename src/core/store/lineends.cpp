#include "core/store/lineends.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZELTRAV_LINE_ENDS_AVX2 1
#endif

namespace {

size_t find(const char *bytes, size_t from, size_t to, char c)
{
    const void *found = std::memchr(bytes + from, c, to - from);
    return found ? static_cast<size_t>(static_cast<const char *>(found) - bytes) : to;
}

#ifdef ZELTRAV_LINE_ENDS_AVX2
// Bit i is set when p[i] is LF or CR. Each byte looks itself up in a table by its low four bits (bytes from
// 0x80 up read 0): only LF and CR find themselves there. One lookup costs less than a test for each.
__attribute__((target("avx2"))) inline uint32_t lineEndBits(const char *p)
{
    const __m256i table = _mm256_setr_epi8(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, '\n', 0, 0, '\r', 0, 0, //
        -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, '\n', 0, 0, '\r', 0, 0);
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, bytes), bytes)));
}

// 64 bytes at a time, without a call per line: for lines of a hundred bytes, a library search per line costs
// more than reading the file.
__attribute__((target("avx2"))) size_t findLineEndsAvx2(const char *bytes, size_t size, size_t *ends)
{
    size_t count = 0;
    size_t i = 0;
    for (; i + 64 <= size; i += 64) {
        uint64_t mask = lineEndBits(bytes + i) | uint64_t(lineEndBits(bytes + i + 32)) << 32;
        // Most stretches of 64 bytes hold one line end or none. The first is written whether there is one or
        // not (count does not move when there is none; the high bit only spares countr_zero a test for 0): a
        // branch here would be mispredicted at nearly every line. Nothing is written past the room, as count
        // is at most the number of bytes before i.
        ends[count] = i + static_cast<size_t>(std::countr_zero(mask | uint64_t(1) << 63));
        count += mask != 0 ? 1 : 0;
        for (mask &= mask - 1; mask != 0; mask &= mask - 1)
            ends[count++] = i + static_cast<size_t>(std::countr_zero(mask));
    }
    const size_t rest = FindLineEndsPortable(bytes + i, size - i, ends + count);
    for (size_t k = count; k < count + rest; ++k)
        ends[k] += i;
    return count + rest;
}

bool hasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init(); // in case a static constructor reads a file before the processor was asked
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

} // namespace

size_t FindLineEnds(const char *bytes, size_t size, size_t *ends)
{
#ifdef ZELTRAV_LINE_ENDS_AVX2
    if (hasAvx2())
        return findLineEndsAvx2(bytes, size, ends);
#endif
    return FindLineEndsPortable(bytes, size, ends);
}

size_t FindLineEndsPortable(const char *bytes, size_t size, size_t *ends)
{
    size_t count = 0;
    // The next LF and the next CR, each looked for again only once passed.
    size_t lineFeed = find(bytes, 0, size, '\n');
    size_t carriageReturn = find(bytes, 0, size, '\r');
    while (lineFeed < size || carriageReturn < size) {
        if (lineFeed < carriageReturn) {
            ends[count++] = lineFeed;
            lineFeed = find(bytes, lineFeed + 1, size, '\n');
        } else {
            ends[count++] = carriageReturn;
            carriageReturn = find(bytes, carriageReturn + 1, size, '\r');
        }
    }
    return count;
}
