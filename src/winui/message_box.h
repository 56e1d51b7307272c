// The message boxes: MessageBoxW of the kind's buttons and icon, titled kMessageTitle; a detail's
// summary goes under the text, its lines behind a "Show Details..." button that opens a small
// window listing them. Each box is laid out again for its captions and centred on its owner.
#pragma once

#include "winui/windows_api.h"

#include <string>

#include "app/frontend.h"

namespace hb::winui {

// Shows the box over `owner` and waits for the answer. True only when a question was answered
// Yes.
bool ShowMessageBox(HWND owner, MessageKind kind, const std::string& text,
                    const MessageDetail& detail);

}  // namespace hb::winui
