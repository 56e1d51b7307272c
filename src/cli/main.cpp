// hbroom's entry point.
#include <iostream>

#include "cli/hbroom.h"
#include "platform/native_file_system.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::unique_ptr<hb::FileSystem> fs = hb::MakeNativeFileSystem();
  return hb::RunHbroom(*fs, args, std::cin, std::cout, std::cerr);
}
