// The short (8.3) names Wine gives a POSIX folder's entries. Wine stores none: it makes one from
// the long name whenever a program asks, so an old configuration that wrote LEND~U4J for
// "Lender Cub" reaches it under Wine, and must reach it here too.
#pragma once

#include <string>
#include <string_view>

namespace hb {

// True when `name` has the shape of a short name Wine makes: eight characters with "~" fifth,
// then perhaps a dot and up to three more. Only such a name can be one, so only it is worth a
// second look at a folder.
bool HasShortNameShape(std::string_view name);

// The short name Wine 8 shows for the disk (UTF-8) name `diskName`: up to four characters of it,
// upper-cased, with "_" for each that a DOS name cannot hold, "~" up to the fifth place, three
// characters of a hash of the whole name ignoring letter case, then the first three characters
// of what follows its last dot. Empty for a name that is a valid 8.3 name already (Wine then
// shows the name itself) and for one that is not UTF-8.
std::string WineShortName(std::string_view diskName);

}  // namespace hb
