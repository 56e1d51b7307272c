// What the windows and hbroom say of the files and folders a build could not read: the notice
// after the build, the sweep's refusal naming their kinds, and the list of them.
#pragma once

#include <string>

#include "app/message_detail.h"
#include "inventory/inventory.h"

namespace hb {

// "path: reason" for each entry, behind "Show Details...".
MessageDetail UnreadableDetail(const Inventory& inventory);

// The sweep's refusal, naming the kinds of what could not be read: kSweepRefused for panel.cfg
// files and folders, "some aircraft.cfg files could not be read" for those, and so on.
std::string SweepRefusedText(const Inventory& inventory);

// Told once after a build that could not read everything: "2 files could not be read: ..." (or
// "files or folders") with what that holds back; empty when everything was read.
std::string UnreadNotice(const Inventory& inventory);

}  // namespace hb
