// hbroom's entry point, and the edge where the terminal's encoding meets the code page.
#include <iostream>

#include "cli/hbroom.h"
#include "cli/terminal_text.h"
#include "platform/native_file_system.h"

int main(int argc, char** argv) {
  const bool utf8 = hb::TerminalIsUtf8();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    args.push_back(utf8 ? hb::ArgumentFromUtf8(argv[i]) : std::string(argv[i]));
  }
  hb::TerminalBuffer outText(std::cout.rdbuf(), utf8);
  hb::TerminalBuffer errText(std::cerr.rdbuf(), utf8);
  std::ostream out(&outText);
  std::ostream err(&errText);
  err.setf(std::ios::unitbuf);  // as std::cerr: each message reaches the terminal at once
  std::unique_ptr<hb::FileSystem> fs = hb::MakeNativeFileSystem();
  return hb::RunHbroom(*fs, args, std::cin, out, err, std::cout);
}
