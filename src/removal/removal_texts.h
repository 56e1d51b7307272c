// The texts of the removal and the emptying commands, as the user reads them. Their spellings
// ("Temporaly", "Cleanning", "canceled", the "?." endings) are the program's own, known to its
// users for twenty years: keep them letter for letter, do not correct them.
#pragma once

namespace hb::texts {

inline constexpr const char* kConfirmRemoval = "Confirm to delete the selected aircraft's files?";
inline constexpr const char* kCancelled = "The process was canceled by user.";
inline constexpr const char* kRemovalError =
    "Error - while removing the current selected aircraft.";
inline constexpr const char* kRemovalCompleted = "Remove process completed.";
inline constexpr const char* kAskGauges =
    "Do you want to remove also all the gauges files used by the panel of the selected aircraft?. "
    "Note: This program will not delete any shared gauges files. Also if the panel.cfg file of the "
    "selected aircraft uses the ALIAS command, this program will not delete any gauges files.";

inline constexpr const char* kPhaseGathering = "Gathering Information";
inline constexpr const char* kPhaseTempFolders = "Creating Temp Folders";
inline constexpr const char* kPhaseAircraftData = "Getting Aircraft's Data";
inline constexpr const char* kPhaseSharedFiles = "Searching Shared Files";
inline constexpr const char* kPhaseGauges = "Deleting Gauges Files";
inline constexpr const char* kPhaseFiles = "Deleting Aircraft's Files";
inline constexpr const char* kPhaseFolder = "Deleting Aircraft's Folder";

inline constexpr const char* kAskEmptyTemp =
    "Do you want to delete permanently all the subdirectories and files of the TEMP_PATH "
    "(Temporaly Folder).";
inline constexpr const char* kStatusEmptyTemp = "Cleanning Temporaly Folder";
inline constexpr const char* kTempEmptied = "The Temporaly Folder is now empty";
inline constexpr const char* kAskEmptyUnused =
    "Do you want to delete permanently all the files of the UNUSED GAUGES (Unused Gauges Folder).";
inline constexpr const char* kStatusEmptyUnused = "Cleanning Unused Gauges Folder";
inline constexpr const char* kUnusedEmptied = "The Unused Gauges Folder is now empty";

}  // namespace hb::texts

// The undoing of a removal, and of one cut short.
namespace hb::texts {

inline constexpr const char* kAskRestore = "Do you want to restore the removed aircraft?";
inline constexpr const char* kAskRemoveAgain = "Do you want to remove the restored aircraft again?";
inline constexpr const char* kRestoreCompleted = "Restore process completed.";
inline constexpr const char* kRestoreError = "Error - while restoring the removed aircraft.";
inline constexpr const char* kRestoreRefused =
    "The aircraft cannot be restored. Nothing was changed.";
inline constexpr const char* kPhaseRestoring = "Restoring Aircraft's Files";
inline constexpr const char* kAskFinish = "Do you want to finish it now?";
inline constexpr const char* kAskRollBack =
    "Do you want to roll it back instead, so that everything is as it was before it started?";
inline constexpr const char* kRecoveryCompleted = "Recovery completed.";

}  // namespace hb::texts
