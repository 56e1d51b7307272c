// Sha256: the FIPS 180-4 algorithm on 64-byte blocks, with a portable block routine and one on the
// x86 SHA extensions, picked once per process.
#include "platform/sha256.h"

#include <algorithm>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <cpuid.h>
#include <immintrin.h>
// Guards both the routine built on the extensions and its CPUID test, so other targets compile
// neither and use the portable routine.
#define HB_SHA256_EXTENSIONS 1
#endif

namespace hb {

namespace {

// One constant per round, in round order. ExtensionBlocks loads four at a time from kRound + 4 *
// quad, so both routines depend on this order.
constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// n must lie between 1 and 31, because 0 would shift left by 32, which is undefined for a 32-bit
// value. Rotr(1, 7) is 0x02000000.
constexpr std::uint32_t Rotr(std::uint32_t x, int n) {
  return (x >> n) | (x << (32 - n));
}

// Updates the eight state words in place for count consecutive blocks. The data needs no
// alignment, as it is read byte by byte.
void PortableBlocks(std::uint32_t* state, const unsigned char* data, std::size_t count) {
  for (; count != 0; --count, data += 64) {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i) {
      // Words are big-endian whatever the machine's own order: the bytes 61 62 63 80 become
      // 0x61626380.
      w[i] = std::uint32_t(data[4 * i]) << 24 | std::uint32_t(data[4 * i + 1]) << 16 |
             std::uint32_t(data[4 * i + 2]) << 8 | std::uint32_t(data[4 * i + 3]);
    }
    for (int i = 16; i < 64; ++i) {
      const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
      const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
      const std::uint32_t s1 = Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25);
      const std::uint32_t ch = (e & f) ^ (~e & g);
      const std::uint32_t t1 = h + s1 + ch + kRound[i] + w[i];
      const std::uint32_t s0 = Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22);
      const std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
      const std::uint32_t t2 = s0 + maj;
      // The order matters: each variable is copied down before it is overwritten. e and a come
      // last in their chains because they take new values.
      h = g;
      g = f;
      f = e;
      e = d + t1;
      d = c;
      c = b;
      b = a;
      a = t1 + t2;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
  }
}

#ifdef HB_SHA256_EXTENSIONS

// The extensions keep the state as two registers of four words, ABEF and CDGH, and do two rounds
// per SHA256RNDS2; each message quad after the fourth comes from the four before it. Lanes are
// named from the highest down.
__attribute__((target("sha,sse4.1,ssse3"))) void ExtensionBlocks(std::uint32_t* state,
                                                                 const unsigned char* data,
                                                                 std::size_t count) {
  // Message words are big-endian.
  const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
  const __m128i cdab =
      _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
  const __m128i efgh =
      _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
  // Taking AB from cdab and EF from efgh gives ABEF; the blend below joins the remaining halves,
  // CD and GH.
  __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
  __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

  for (; count != 0; --count, data += 64) {
    const __m128i abefBefore = abef;
    const __m128i cdghBefore = cdgh;
    // A ring of the last four message quads. At quad 4, slots 0 to 3 hold quads 0 to 3, and the
    // new quad replaces slot 0 only after all four have been read.
    __m128i w[4];
#pragma GCC unroll 16
    for (int quad = 0; quad < 16; ++quad) {
      __m128i m;
      if (quad < 4) {
        m = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * quad)),
                             byteSwap);
      } else {
        const __m128i& w16 = w[quad % 4];
        const __m128i& w12 = w[(quad + 1) % 4];
        const __m128i& w8 = w[(quad + 2) % 4];
        const __m128i& w4 = w[(quad + 3) % 4];
        // The alignr picks the words seven places back: for words 16 to 19 it joins 9, 10 and 11
        // from w8 with 12 from w4. msg2 must come last, since the upper two new words depend on
        // the lower two.
        m = _mm_sha256msg2_epu32(
            _mm_add_epi32(_mm_sha256msg1_epu32(w16, w12), _mm_alignr_epi8(w4, w8, 4)), w4);
      }
      w[quad % 4] = m;
      const __m128i wk =
          _mm_add_epi32(m, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kRound + 4 * quad)));
      // Each call returns the new ABEF, while the old ABEF serves as the new CDGH. The first
      // result therefore lands in cdgh and the second in abef, which puts the names right again
      // after four rounds. The shuffle moves the upper two words of wk down for the second call.
      cdgh = _mm_sha256rnds2_epu32(cdgh, abef, wk);
      abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(wk, 0x0E));
    }
    abef = _mm_add_epi32(abef, abefBefore);
    cdgh = _mm_add_epi32(cdgh, cdghBefore);
  }

  // Undoes the lane order set up at the start, so that state again holds a to h in memory order,
  // as PortableBlocks leaves it.
  const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
  const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}

#endif

}  // namespace

namespace sha256_blocks {

Blocks Portable() {
  return PortableBlocks;
}

// Returns null when the processor or the build lacks the extensions, so the result must be tested
// before use.
Blocks WithShaExtensions() {
#ifdef HB_SHA256_EXTENSIONS
  // Asked of CPUID itself, as the __builtin_cpu_supports of older Clangs knows no "sha".
  static const bool supported = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    // All three features named in the routine's target attribute are required, since running an
    // instruction the processor lacks would kill the process.
    if (__get_cpuid(1, &a, &b, &c, &d) == 0 || (c & bit_SSSE3) == 0 || (c & bit_SSE4_1) == 0) {
      return false;
    }
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) != 0 && (b & bit_SHA) != 0;
  }();
  return supported ? ExtensionBlocks : nullptr;
#else
  return nullptr;
#endif
}

Blocks Fastest() {
  // A local static is initialized once, even when several threads arrive together, so later calls
  // only read the pointer.
  static const Blocks fastest = WithShaExtensions() ? WithShaExtensions() : Portable();
  return fastest;
}

}  // namespace sha256_blocks

Sha256::Sha256() : Sha256(sha256_blocks::Fastest()) {}

// Takes the block routine from the caller, which lets one implementation be chosen explicitly. It
// must not be null, because Update calls it without a test.
Sha256::Sha256(sha256_blocks::Blocks blocks)
    : blocks_(blocks), state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                              0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

void Sha256::Update(std::string_view bytes) {
  length_ += bytes.size();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  if (buffered_ != 0) {
    // Tops up a partly filled block first. With 10 bytes buffered and 100 arriving, 54 complete
    // the block and the other 46 end up in the buffer.
    const std::size_t take = std::min(left, buffer_.size() - buffered_);
    std::memcpy(buffer_.data() + buffered_, p, take);
    buffered_ += take;
    p += take;
    left -= take;
    if (buffered_ < buffer_.size()) {
      return;
    }
    blocks_(state_.data(), buffer_.data(), 1);
    buffered_ = 0;
  }
  const std::size_t whole = left / 64;
  if (whole != 0) {
    // Whole blocks are hashed straight from the caller's memory, without passing through the
    // buffer.
    blocks_(state_.data(), p, whole);
    p += 64 * whole;
    left -= 64 * whole;
  }
  std::memcpy(buffer_.data(), p, left);
  // Fewer than 64 bytes remain here, so a full block never waits in the buffer between calls.
  // HexDigest relies on that.
  buffered_ = left;
}

std::string Sha256::HexDigest() {
  // Must be taken before the padding goes through Update, which adds to length_ as well.
  const std::uint64_t bits = length_ * 8;
  unsigned char pad[72] = {0x80};
  // Pads so that the 8 length bytes end a block. With 3 bytes buffered it is 53, and 3 + 53 + 8 =
  // 64; with 60 it is 60, filling two blocks. The longest case, 56 buffered, needs 64 + 8 = 72
  // bytes, the size of pad.
  const std::size_t padLength = (buffered_ < 56 ? 56 : 120) - buffered_;
  for (int i = 0; i < 8; ++i) {
    pad[padLength + i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
  }
  // This changes the running state, so the digest can be taken only once per object, after the
  // last Update.
  Update(std::string_view(reinterpret_cast<const char*>(pad), padLength + 8));
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const std::uint32_t word : state_) {
    // Starts at the top four bits of each word, so the eight words give 64 lowercase digits with
    // leading zeros kept.
    for (int shift = 28; shift >= 0; shift -= 4) {
      out += kHex[(word >> shift) & 0xF];
    }
  }
  return out;
}

}  // namespace hb
