// Byte-order marks: the text comes out in the code page and goes back byte for byte.
#include "simcfg/text_encoding.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

// "[fltsim.0]\r\ntitle=Café €\r\n" in each form, and in Windows-1252.
const std::string kAnsi = "[fltsim.0]\r\ntitle=Caf\xE9 \x80\r\n";

std::string Utf16(const std::string& ascii16, bool bigEndian) {
  std::string out;
  for (char c : ascii16) {
    out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  }
  return out;
}

TEST(TextEncodingTest, EachMarkReadsAndWritesItsOwnEncoding) {
  const std::string le = std::string("\xFF\xFE") + Utf16("[fltsim.0]\r\ntitle=Caf", false) +
                         std::string("\xE9\x00 \x00\xAC\x20\r\x00\n\x00", 10);
  const std::string be = std::string("\xFE\xFF") + Utf16("[fltsim.0]\r\ntitle=Caf", true) +
                         std::string("\x00\xE9\x00 \x20\xAC\x00\r\x00\n", 10);
  const std::string utf8 = "\xEF\xBB\xBF[fltsim.0]\r\ntitle=Caf\xC3\xA9 \xE2\x82\xAC\r\n";
  struct Row {
    const char* label;
    std::string bytes;
    TextEncoding encoding;
  };
  const Row rows[] = {
      {"code page", kAnsi, TextEncoding::kCodePage},
      {"UTF-8", utf8, TextEncoding::kUtf8},
      {"UTF-16 LE", le, TextEncoding::kUtf16Le},
      {"UTF-16 BE", be, TextEncoding::kUtf16Be},
      {"UTF-16 LE without a mark", le.substr(2), TextEncoding::kUtf16LeNoMark},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    EXPECT_EQ(EncodingOf(r.bytes), r.encoding);
    EXPECT_EQ(DecodeText(r.bytes, 1252), kAnsi);
    EXPECT_EQ(EncodeText(kAnsi, r.encoding, 1252), r.bytes);
  }
}

TEST(TextEncodingTest, LongTextsConvertWholeAcrossPieces) {
  std::string text;
  while (text.size() < (3u << 20)) {
    text += kAnsi;
  }
  for (const TextEncoding encoding :
       {TextEncoding::kUtf8, TextEncoding::kUtf16Le, TextEncoding::kUtf16Be}) {
    SCOPED_TRACE(static_cast<int>(encoding));
    const std::optional<std::string> bytes = EncodeText(text, encoding, 1252);
    ASSERT_TRUE(bytes);
    // A character without a form far past the first piece still refuses the whole text.
    std::string tail = *bytes;
    tail += encoding == TextEncoding::kUtf8      ? std::string("\xE6\x97\xA5")
            : encoding == TextEncoding::kUtf16Le ? std::string("\xE5\x65", 2)
                                                 : std::string("\x65\xE5", 2);
    EXPECT_EQ(DecodeText(*bytes, 1252), text);
    EXPECT_EQ(DecodeText(tail, 1252), std::nullopt);
    // Giving the bytes back as they are read changes nothing of the outcome.
    std::string spentBytes = *bytes;
    SpentPages spent(spentBytes);
    EXPECT_EQ(DecodeText(spentBytes, 1252, &spent), text);
    SpentPages spentTail(tail);
    EXPECT_EQ(DecodeText(tail, 1252, &spentTail), std::nullopt);
  }
}

TEST(TextEncodingTest, TextWithoutAFormIsRefused) {
  // "日" has no Windows-1252 form; a lone surrogate and an odd byte count are no UTF-16.
  EXPECT_EQ(DecodeText("\xEF\xBB\xBFtitle=\xE6\x97\xA5", 1252), std::nullopt);
  EXPECT_EQ(DecodeText(std::string("\xFF\xFE\x00\xD8", 4), 1252), std::nullopt);
  EXPECT_EQ(DecodeText(std::string("\xFF\xFE"
                                   "a",
                                   3),
                       1252),
            std::nullopt);
  // Only the bytes' form counts as malformed, never a character the code page lacks.
  bool malformed = true;
  EXPECT_EQ(DecodeText(std::string("\xFF\xFE\xE5\x65", 4), 1252, nullptr, &malformed),
            std::nullopt);
  EXPECT_FALSE(malformed);
  EXPECT_EQ(DecodeText(std::string("\xFE\xFF\x00[\x00", 5), 1252, nullptr, &malformed),
            std::nullopt);
  EXPECT_TRUE(malformed);
#ifndef _WIN32
  // Only glibc leaves 0x81 of Windows-1252 without a character.
  EXPECT_EQ(EncodeText("\x81", TextEncoding::kUtf16Le, 1252), std::nullopt);
#endif
}

}  // namespace
}  // namespace hb
