// The hbroom sub-commands, callable from tests with their own streams.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace hb {

// Runs hbroom with `args` (without the program name), all text in the code page. Results go to
// `out`; error messages, warnings and questions to `err`. Returns the exit status (ExitStatus in
// commands.h): 0 done, 1 the removal ended in its error message, something stayed or an
// unexpected failure (one line on `err`), 2 bad arguments or a missing folder, 3 a question
// answered No, 4 hbroom check found something. JSON, which is UTF-8, goes to
// `json`, the same output as `out` without its conversion; by default `out` itself.
int RunHbroom(FileSystem& fs, const std::vector<std::string>& args, std::istream& in,
              std::ostream& out, std::ostream& err, std::ostream& json);
inline int RunHbroom(FileSystem& fs, const std::vector<std::string>& args, std::istream& in,
                     std::ostream& out, std::ostream& err) {
  return RunHbroom(fs, args, in, out, err, out);
}

}  // namespace hb
