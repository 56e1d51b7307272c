// EncodingOf, DecodeText and EncodeText. UTF-16 goes through UTF-8, so the code page has one
// conversion (platform/code_page.h) and this file only moves code units.
#include "simcfg/text_encoding.h"

#include <algorithm>
#include <cstdint>

#include "platform/code_page.h"

namespace hb {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

std::string_view MarkOf(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8:
      return kUtf8Mark;
    case TextEncoding::kUtf16Le:
      return kUtf16LeMark;
    case TextEncoding::kUtf16Be:
      return kUtf16BeMark;
    case TextEncoding::kCodePage:
    case TextEncoding::kUtf16LeNoMark:
      break;
  }
  return {};
}

void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The text of UTF-16 code units in the code page. It goes through UTF-8 a piece at a time, so
// a large file never has a UTF-8 copy of its whole text beside the other two.
std::optional<std::string> AnsiFromUtf16(std::string_view units, bool bigEndian, unsigned codePage,
                                         SpentPages* spent, bool& malformed) {
  if (units.size() % 2 != 0) {
    malformed = true;
    return std::nullopt;
  }
  const auto unitAt = [&](std::size_t i) -> std::uint32_t {
    const auto hi = static_cast<unsigned char>(units[bigEndian ? i : i + 1]);
    const auto lo = static_cast<unsigned char>(units[bigEndian ? i + 1 : i]);
    return (static_cast<std::uint32_t>(hi) << 8) | lo;
  };
  constexpr std::size_t kPiece = 1 << 16;
  std::string out;
  out.reserve(units.size() / 2);
  std::string piece;
  piece.reserve(kPiece + 4);
  const auto flush = [&]() {
    const std::optional<std::string> ansi = AnsiFromUtf8(piece, codePage);
    if (!ansi) {
      return false;
    }
    out += *ansi;
    piece.clear();
    return true;
  };
  for (std::size_t i = 0; i < units.size(); i += 2) {
    std::uint32_t c = unitAt(i);
    if (c >= 0xD800 && c <= 0xDBFF) {
      const std::uint32_t low = i + 2 < units.size() ? unitAt(i + 2) : 0;
      if (low < 0xDC00 || low > 0xDFFF) {
        malformed = true;
        return std::nullopt;
      }
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      malformed = true;
      return std::nullopt;
    }
    AppendUtf8(piece, c);
    if (piece.size() >= kPiece) {
      if (!flush()) {
        return std::nullopt;
      }
      if (spent != nullptr) {
        spent->ReadUpTo(units.data() + i + 2);
      }
    }
  }
  if (!piece.empty() && !flush()) {
    return std::nullopt;
  }
  return out;
}

// UTF-8 in the code page, converted a piece at a time (each ends before a character's first
// byte) when `spent` is to be told what has been read.
std::optional<std::string> AnsiFromUtf8Pieces(std::string_view utf8, unsigned codePage,
                                              SpentPages* spent) {
  constexpr std::size_t kPiece = 1 << 20;
  if (spent == nullptr || utf8.size() <= kPiece) {
    return AnsiFromUtf8(utf8, codePage);
  }
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::size_t end = std::min(utf8.size(), at + kPiece);
    // Back to a character's first byte, at most three continuation bytes away.
    while (end < utf8.size() && end > at &&
           (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
      --end;
    }
    if (end == at) {
      return std::nullopt;  // no character starts in a whole piece: no UTF-8
    }
    const std::optional<std::string> ansi = AnsiFromUtf8(utf8.substr(at, end - at), codePage);
    if (!ansi) {
      return std::nullopt;
    }
    out += *ansi;
    spent->ReadUpTo(utf8.data() + end);
    at = end;
  }
  return out;
}

// The UTF-16 units of valid UTF-8 (the code page conversion made it, so it is well formed),
// added to `out` in one buffer reserved at once: the text may be as large as the file.
void AppendUtf16(std::string& out, std::string_view utf8, bool bigEndian) {
  // Two bytes for each byte of a one- to three-byte character, four for a four-byte one.
  out.reserve(out.size() + 2 * utf8.size());
  const auto put = [&](std::uint32_t unit) {
    const char hi = static_cast<char>(unit >> 8);
    const char lo = static_cast<char>(unit & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    std::uint32_t c = length == 1   ? b
                      : length == 2 ? (b & 0x1F)
                      : length == 3 ? (b & 0x0F)
                                    : (b & 0x07);
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += length;
    if (c >= 0x10000) {
      c -= 0x10000;
      put(0xD800 + (c >> 10));
      put(0xDC00 + (c & 0x3FF));
    } else {
      put(c);
    }
  }
}

// True when at least half the two-byte units of the file's first kilobyte, the first among
// them, are an ASCII character followed by a NUL byte: the ASCII text of a configuration file in
// UTF-16 LE. A truncated file of odd length still counts, so that it is refused, not rewritten.
bool LooksLikeUtf16Le(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, 1024);
  const auto isAsciiUnit = [&head](std::size_t i) {
    const auto lo = static_cast<unsigned char>(head[i]);
    return lo != 0 && lo < 0x80 && head[i + 1] == '\0';
  };
  const std::size_t units = head.size() / 2;
  if (units == 0 || !isAsciiUnit(0)) {
    return false;
  }
  std::size_t ascii = 0;
  for (std::size_t i = 0; i + 1 < head.size(); i += 2) {
    ascii += isAsciiUnit(i) ? 1 : 0;
  }
  return ascii * 2 >= units;
}

}  // namespace

TextEncoding EncodingOf(std::string_view bytes) {
  if (bytes.substr(0, 3) == kUtf8Mark) {
    return TextEncoding::kUtf8;
  }
  if (bytes.substr(0, 2) == kUtf16LeMark) {
    return TextEncoding::kUtf16Le;
  }
  if (bytes.substr(0, 2) == kUtf16BeMark) {
    return TextEncoding::kUtf16Be;
  }
  return LooksLikeUtf16Le(bytes) ? TextEncoding::kUtf16LeNoMark : TextEncoding::kCodePage;
}

std::optional<std::string> DecodeText(std::string_view bytes, unsigned codePage, SpentPages* spent,
                                      bool* malformed) {
  const TextEncoding encoding = EncodingOf(bytes);
  if (encoding == TextEncoding::kCodePage) {
    return std::string(bytes);
  }
  const std::string_view body = bytes.substr(MarkOf(encoding).size());
  if (encoding == TextEncoding::kUtf8) {
    return AnsiFromUtf8Pieces(body, codePage, spent);
  }
  bool badUnits = false;
  std::optional<std::string> text =
      AnsiFromUtf16(body, encoding == TextEncoding::kUtf16Be, codePage, spent, badUnits);
  if (malformed != nullptr) {
    *malformed = badUnits;
  }
  return text;
}

std::optional<std::string> EncodeText(std::string_view text, TextEncoding encoding,
                                      unsigned codePage) {
  if (encoding == TextEncoding::kCodePage) {
    return std::string(text);
  }
  const std::optional<std::string> utf8 = Utf8FromAnsi(text, codePage);
  if (!utf8) {
    return std::nullopt;
  }
  std::string out(MarkOf(encoding));
  if (encoding == TextEncoding::kUtf8) {
    out.reserve(out.size() + utf8->size());
    out += *utf8;
    return out;
  }
  AppendUtf16(out, *utf8, encoding == TextEncoding::kUtf16Be);
  return out;
}

}  // namespace hb
