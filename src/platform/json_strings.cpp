// JsonQuoted under each of the two string policies.
#include "platform/json_strings.h"

#include <optional>

#include "platform/code_page.h"

namespace hb {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendEscape(std::string& out, unsigned char b) {
  out += "\\u00";
  out += kHex[b >> 4];
  out += kHex[b & 0xF];
}

std::string QuotedBytes(std::string_view bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '"' || b == '\\') {
      out += '\\';
      out += c;
    } else if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      AppendEscape(out, b);
    }
  }
  return out + '"';
}

std::string QuotedUtf8(std::string_view bytes) {
  // Text the code page cannot convert is read one code point per byte, U+0000 to U+00FF.
  const std::optional<std::string> utf8 =
      IsAscii(bytes) ? std::nullopt : Utf8FromAnsi(bytes, AnsiCodePage());
  const std::string_view text = utf8 ? std::string_view(*utf8) : bytes;
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    switch (b) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (b < 0x20) {
          AppendEscape(out, b);
        } else if (b < 0x80 || utf8) {
          out += c;
        } else {
          // UTF-8 of U+0080 to U+00FF.
          out += static_cast<char>(0xC0 | (b >> 6));
          out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace

std::string JsonQuoted(std::string_view bytes, JsonStrings strings) {
  return strings == JsonStrings::kBytes ? QuotedBytes(bytes) : QuotedUtf8(bytes);
}

}  // namespace hb
