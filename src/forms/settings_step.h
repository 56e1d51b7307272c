// NEXT STEP of the settings window, the same behind both faces: the folder the box holds is
// saved as the simulator folder, or refused with its message.
#pragma once

#include <string>

#include "app/frontend.h"
#include "app/program_folders.h"
#include "platform/file_system.h"

namespace hb::forms {

// Warns about an empty `folder` (the box's text, drive root already without its separator),
// asks whether to choose again when it does not exist or has no Aircraft folder (Yes: the
// window stays), writes hbroom_set.cfg with it, and then works on the folder it leads to and says
// the file was made. Returns whether the file was written: the window then closes and the selection
// window follows; otherwise it stays, and the user can choose again or leave.
bool SaveSimFolder(FileSystem& fs, ProgramFolders& folders, const std::string& folder,
                   Frontend& frontend);

}  // namespace hb::forms
