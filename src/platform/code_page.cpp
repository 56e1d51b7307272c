// CodePageForLocale, AnsiCodePage and its override, IsAscii; the conversions live per platform.
#include "platform/code_page.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "platform/byte_text.h"
#include "platform/system_code_page.h"

namespace hb {

namespace {

struct LanguageRow {
  std::string_view language;  // the part of a locale name before "_", "." or "@"
  unsigned codePage;
};

// The languages whose Windows locale has a single-byte ANSI code page other than 1252.
constexpr LanguageRow kLanguages[] = {
    {"cs", 1250}, {"hu", 1250}, {"pl", 1250}, {"ro", 1250}, {"sk", 1250}, {"sl", 1250},
    {"hr", 1250}, {"bs", 1250}, {"sq", 1250}, {"ru", 1251}, {"uk", 1251}, {"be", 1251},
    {"bg", 1251}, {"mk", 1251}, {"sr", 1251}, {"kk", 1251}, {"ky", 1251}, {"tt", 1251},
    {"mn", 1251}, {"el", 1253}, {"tr", 1254}, {"az", 1254}, {"uz", 1254}, {"he", 1255},
    {"iw", 1255}, {"yi", 1255}, {"ar", 1256}, {"fa", 1256}, {"ur", 1256}, {"et", 1257},
    {"lv", 1257}, {"lt", 1257}, {"vi", 1258},
};

std::atomic<unsigned> overridden{0};

}  // namespace

unsigned CodePageForLocale(std::string_view locale) {
  const std::size_t end = locale.find_first_of("_.@");
  const std::string language = ToLower(locale.substr(0, end));
  // Serbian written in Latin letters uses the Central European page, as on Windows.
  if (language == "sr" && locale.find("@latin") != std::string_view::npos) {
    return 1250;
  }
  for (const LanguageRow& row : kLanguages) {
    if (row.language == language) {
      return row.codePage;
    }
  }
  return 1252;
}

unsigned AnsiCodePage() {
  if (const unsigned codePage = overridden.load(std::memory_order_relaxed)) {
    return codePage;
  }
  return SystemAnsiCodePage();
}

void OverrideAnsiCodePage(unsigned codePage) {
  overridden.store(codePage, std::memory_order_relaxed);
}

bool IsAscii(std::string_view text) {
  // Eight bytes at a time: every path the program passes to the disk goes through here.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    if ((word & kHighBits) != 0) {
      return false;
    }
  }
  for (; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) {
      return false;
    }
  }
  return true;
}

}  // namespace hb
