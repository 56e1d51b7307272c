// SpentPages: only what lies before the position read is given back, never a byte after it.
#include "platform/spent_pages.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>('a' + i % 23);
  }
  return bytes;
}

TEST(SpentPagesTest, WhatIsNotReadYetStaysWhole) {
  for (const std::size_t size : {std::size_t{4096}, 8 * SpentPages::kLeastBuffer + 5}) {
    SCOPED_TRACE(size);
    std::string buffer = Pattern(size);
    const std::string expected = buffer;
    SpentPages spent(buffer);
    for (const std::size_t upTo : {size / 4 + 3, size / 2 + 1, size - 1}) {
      spent.ReadUpTo(buffer.data() + upTo);
      EXPECT_TRUE(buffer.compare(upTo, std::string::npos, expected, upTo) == 0) << upTo;
    }
    const bool whole = buffer == expected;
#ifdef _WIN32
    EXPECT_TRUE(whole);
#else
    // A small buffer is left alone; a large one's read part is given back and reads as zeros.
    EXPECT_EQ(whole, size < SpentPages::kLeastBuffer);
    if (!whole) {
      EXPECT_EQ(buffer[size / 8], '\0');
    }
#endif
  }
}

}  // namespace
}  // namespace hb
