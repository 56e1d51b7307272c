// Text between hbroom and its terminal. Arguments arrive, and output leaves, in the encoding of
// the user's locale; inside the program all text is in the ANSI code page. main converts there,
// with these, and nowhere else.
#pragma once

#include <streambuf>
#include <string>
#include <string_view>

namespace hb {

// True when the locale's encoding is UTF-8, the usual case on Linux; then arguments and output
// are converted. Other encodings, and Windows, where a console program takes and prints the
// ANSI code page's bytes, get the bytes as they are.
bool TerminalIsUtf8();

// A UTF-8 argument in the code page; one the code page cannot carry stays as it is.
std::string ArgumentFromUtf8(std::string_view argument);

// A stream buffer that passes code-page text on to `target` in UTF-8, as it is written; a byte
// the code page leaves unassigned passes as it is. It holds nothing back, so what is written
// to `target` directly (JSON, UTF-8 already) keeps its place among the text.
class Utf8TerminalBuffer : public std::streambuf {
 public:
  explicit Utf8TerminalBuffer(std::streambuf* target) : target_(target) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize size) override;
  int sync() override;

 private:
  bool Put(std::string_view text);

  std::streambuf* target_;
};

}  // namespace hb
