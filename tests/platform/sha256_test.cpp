// SHA-256 against the published test vectors, fed whole and in uneven pieces, and the block
// routine on the SHA extensions against the portable one.
#include "platform/sha256.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/sha256_blocks.h"

namespace hb {
namespace {

TEST(Sha256Test, KnownDigests) {
  struct Case {
    std::string input;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    Sha256 whole;
    whole.Update(c.input);
    EXPECT_EQ(whole.HexDigest(), c.digest) << c.input.size();
    Sha256 pieces;
    for (std::size_t at = 0, step = 1; at < c.input.size(); at += step, step = step * 3 % 97 + 1) {
      pieces.Update(std::string_view(c.input).substr(at, step));
    }
    EXPECT_EQ(pieces.HexDigest(), c.digest) << c.input.size();
  }
}

// Lengths around the padding's edges (55 and 56 bytes left over), whole blocks, and long runs
// with and without a tail; pieces start off the 64-byte grid so the buffered path mixes in.
TEST(Sha256Test, ShaExtensionsMatchPortable) {
  const sha256_blocks::Blocks extensions = sha256_blocks::WithShaExtensions();
  if (extensions == nullptr) {
    GTEST_SKIP() << "this CPU or build has no SHA extensions";
  }
  std::mt19937 random(20240611);
  std::string bytes(std::size_t{1} << 20 | 3, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(random());
  }
  const auto hash = [](sha256_blocks::Blocks blocks, std::string_view input, bool inPieces) {
    Sha256 hash(blocks);
    if (!inPieces) {
      hash.Update(input);
    }
    for (std::size_t at = 0, step = 1; inPieces && at < input.size();
         at += step, step = step * 7 % 1031 + 1) {
      hash.Update(input.substr(at, step));
    }
    return hash.HexDigest();
  };
  for (const std::size_t length : {0, 1, 3, 55, 56, 63, 64, 65, 119, 120, 127, 128, 129, 1000, 4096,
                                   65537, 1 << 20, (1 << 20) + 3}) {
    const std::string_view input = std::string_view(bytes).substr(0, length);
    const std::string portable = hash(sha256_blocks::Portable(), input, false);
    EXPECT_EQ(hash(extensions, input, false), portable) << length;
    EXPECT_EQ(hash(extensions, input, true), portable) << length;
    EXPECT_EQ(hash(sha256_blocks::Portable(), input, true), portable) << length;
  }
}

}  // namespace
}  // namespace hb
