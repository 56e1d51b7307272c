// Text between hbroom and its terminal. Arguments arrive, and output leaves, in the encoding of
// the user's locale; inside the program all text is in the ANSI code page. main converts there,
// with these, and nowhere else. Control bytes of titles and paths never reach the terminal raw:
// they are written as \xHH, two lower-case hex digits (ESC as \x1b).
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

// `text` with every control byte (0x00 to 0x1F and 0x7F) written as \xHH: a title or path as one
// field of a line hbroom lays out, so that its own tab or line end cannot pass for the layout's.
std::string TerminalField(std::string_view text);

// A stream buffer in front of the terminal: code-page text is passed on to `target` in UTF-8
// when `utf8` is set (a byte the code page leaves unassigned passes as it is), as it is, else.
// Every control byte but the line end and the tab, which lay out hbroom's lines, is written as
// \xHH. It holds nothing back, so what is written to `target` directly (JSON, UTF-8 already,
// escaped its own way) keeps its place among the text.
class TerminalBuffer : public std::streambuf {
 public:
  TerminalBuffer(std::streambuf* target, bool utf8) : target_(target), utf8_(utf8) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize size) override;
  int sync() override;

 private:
  bool Put(std::string_view text);
  bool PutEscaped(std::string_view text);

  std::streambuf* target_;
  bool utf8_;
};

}  // namespace hb
