// ReadJoinedText.
#include "simcfg/joined_text_file.h"

#include "platform/byte_text.h"
#include "simcfg/text_file.h"

namespace hb {

// The encoding ReadTextFile found is dropped here, so this result alone cannot restore the file's
// form.
std::string ReadJoinedText(FileSystem& fs, const std::string& path) {
  return JoinedText(ReadTextFile(fs, path).text);
}

}  // namespace hb
