// The program's six windows as Forms, and the fixed texts the windows show in message boxes.
#pragma once

#include <string>
#include <vector>

#include "forms/form.h"
#include "records/record_store.h"

namespace hb::forms {

const Form& SplashForm();
const Form& SettingsForm();
const Form& SelectionForm();
const Form& ProgressForm();
const Form& AboutForm();
const Form& RestoreForm();

inline constexpr int kSplashMs = 3000;

inline constexpr const char* kNotSimFolderWarning =
    "The directory or path that you selected is not your currently FS main folder, because this "
    "program didn't found the *.EXE file (example: FS98.exe, FS2000.exe or FS2002.exe) of your FS "
    "game. Please try again.";
inline constexpr const char* kSettingsSaved = "Settings file created successfully!";
inline constexpr const char* kSettingsNotWritten = "The settings file could not be written: ";
inline constexpr const char* kRecordsUnreadable = "The removal records cannot be read: ";
inline constexpr const char* kNothingSelected =
    "No aircraft is selected. Select in the list the aircraft you want to remove, then press "
    "REMOVE SELECTED AIRCRAFT again.";
// The progress window's status while the list is put in order of the space each removal frees.
inline constexpr const char* kSortingBySpaceFreed = "Working Out the Space Each Removal Frees";

inline constexpr const char* kCheckStatus = "Checking the Hangar";
inline constexpr const char* kCheckFoundNothing =
    "The hangar check found nothing that will not load or is wasted.";

// After the hangar check: "The hangar check found 5 problems (3 variants have some).", or
// kCheckFoundNothing; the findings go behind "Show Details...".
std::string CheckNotice(std::size_t problems, std::size_t variants);

// NEXT STEP on a folder that cannot be a simulator's main folder: "The folder D:\Games has no
// Aircraft folder, ...", the question answered Yes to choose again, No to keep it.
std::string SimFolderDoubt(const std::string& folder, const std::string& why);
// At start-up, for a simulator folder that is no longer there.
std::string SimFolderMissing(const std::string& folder);

// The text of a folder box for a folder the list hands over: a drive root (C:\ or C:/) loses its
// separator, as it is shown and stored. Only a drive letter and colon make a root of 3
// characters; a POSIX folder such as /ab keeps its separator.
std::string WithoutRootSeparator(std::string text);

// What a record did, as the restore window labels it.
enum class RecordDeed {
  kRemoved,
  kPutBack,       // a restore of a removal: undoing it removes the variant again
  kRemovedAgain,  // a restore of such a restore
};

// One line of the restore window: the record's title, what it did and when (`time` as shown);
// a record that put the variant back says that restoring it removes it again.
std::string RecordLine(const std::string& title, RecordDeed deed, const std::string& time);

struct RestoreRow {
  std::string id;
  std::string line;
};

// The restore window's lines: every record that ran to its end or was stopped, newest first,
// labelled by what it did, its time in local time. One cut short is offered at start-up, to be
// finished or rolled back, not there.
std::vector<RestoreRow> RestoreRows(const RecordListing& listing);

}  // namespace hb::forms
