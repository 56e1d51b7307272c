// ReadJoinedText.
#include "simcfg/joined_text_file.h"

#include "platform/byte_text.h"

namespace hb {

std::string ReadJoinedText(FileSystem& fs, const std::string& path) {
  return JoinedText(fs.ReadFile(path));
}

}  // namespace hb
