// The window table: the faults a typo in it would make in both faces at once (a control found by
// the wrong name, a control outside its frame, a broken tab order), and the text rules both
// faces share.
#include "forms/program_forms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

namespace {

using hb::forms::Control;
using hb::forms::ControlKind;
using hb::forms::Form;

// The tests that loop over this list check only the windows named in it, so a new window needs its
// entry here to be covered. The pointers are the addresses of what the form functions return by
// reference, so nothing is copied.
std::vector<const Form*> AllForms() {
  return {&hb::forms::SplashForm(),   &hb::forms::SettingsForm(), &hb::forms::SelectionForm(),
          &hb::forms::ProgressForm(), &hb::forms::AboutForm(),    &hb::forms::RestoreForm()};
}

TEST(ProgramForms, NamesAreUniqueWithinEachWindow) {
  // Both faces look controls and menu items up by name: a repeated name finds the wrong one.
  for (const Form* form : AllForms()) {
    // One set serves a window's controls, menus and menu items together, so a menu item named like
    // a control fails too. It starts empty for each window, which leaves two windows free to use
    // the same name.
    std::set<std::string> names;
    for (const Control& control : form->controls) {
      // insert() gives false in second when the name is already in the set.
      EXPECT_TRUE(names.insert(control.name).second) << form->name << ": " << control.name;
    }
    for (const hb::forms::Menu& menu : form->menus) {
      EXPECT_TRUE(names.insert(menu.name).second) << form->name << ": " << menu.name;
      for (const hb::forms::MenuItem& item : menu.items) {
        EXPECT_TRUE(names.insert(item.name).second) << form->name << ": " << item.name;
      }
    }
  }
}

// A control's place counts from the corner of its parent frame, or of the window's client area
// when it has no parent, so the limits checked are the size of whichever holds it.
TEST(ProgramForms, EveryControlLiesInsideAFrameMadeBeforeIt) {
  for (const Form* form : AllForms()) {
    std::set<std::string> framesSoFar;
    for (const Control& control : form->controls) {
      int width = form->clientWidth;
      int height = form->clientHeight;
      if (!control.parent.empty()) {
        // ASSERT ends the test here, because the Find below throws for a name the form does not
        // have.
        ASSERT_TRUE(framesSoFar.count(control.parent)) << form->name << ": " << control.name;
        const Control& frame = form->Find(control.parent);
        width = frame.place.width;
        height = frame.place.height;
      }
      const hb::forms::Rect drawn = hb::forms::DrawnPlace(control);
      EXPECT_GE(drawn.x, 0) << control.name;
      EXPECT_GE(drawn.y, 0) << control.name;
      EXPECT_LE(drawn.x + drawn.width, width) << form->name << ": " << control.name;
      EXPECT_LE(drawn.y + drawn.height, height) << form->name << ": " << control.name;
      // Added only after its own check, so a frame cannot pass as its own parent or as that of a
      // control listed before it.
      if (control.kind == ControlKind::kFrame) {
        framesSoFar.insert(control.name);
      }
    }
  }
}

TEST(ProgramForms, TabOrderRunsFromZeroWithoutGapsOrRepeats) {
  for (const Form* form : AllForms()) {
    int expected = 0;
    for (const Control* control : form->TabOrder()) {
      // Each control must carry the next number: indexes 0, 1, 1 fail at the third, where 2 is
      // expected, and 0, 2 fail at the second.
      EXPECT_EQ(control->tabIndex, expected++) << form->name << ": " << control->name;
      EXPECT_NE(control->kind, ControlKind::kLabel) << form->name << ": " << control->name;
      EXPECT_NE(control->kind, ControlKind::kFrame) << form->name << ": " << control->name;
    }
  }
}

TEST(ProgramForms, FindNamesTheMissingControl) {
  try {
    hb::forms::AboutForm().Find("noSuchLabel");
    // Reached only if Find returns; without it a lookup that throws nothing would pass unnoticed.
    FAIL() << "no exception";
  } catch (const std::out_of_range& error) {
    EXPECT_NE(std::string(error.what()).find("noSuchLabel"), std::string::npos);
  }
}

TEST(ProgramForms, GrownWindowMovesAndStretchesByAnchor) {
  const Form& form = hb::forms::SelectionForm();
  struct Case {
    const char* name;
    hb::forms::Rect expected;
  };
  // With 300 more width and 200 more height, the label only widens, the list stretches both ways,
  // the filter box only moves down, and the button moves right and down at its old size.
  const Case cases[] = {
      {"instructionLabel", {120, 120, 5175 + 300, 495}},
      {"aircraftList", {120, 240, 4935 + 300, 2400 + 200}},
      {"filterBox", {120, 3690 + 200, 2280, 315}},
      {"removeButton", {2520 + 300, 3600 + 200, 2775, 495}},
  };
  for (const Case& c : cases) {
    const hb::forms::Rect drawn = hb::forms::DrawnPlace(form.Find(c.name), 300, 200);
    EXPECT_EQ(drawn.x, c.expected.x) << c.name;
    EXPECT_EQ(drawn.y, c.expected.y) << c.name;
    EXPECT_EQ(drawn.width, c.expected.width) << c.name;
    EXPECT_EQ(drawn.height, c.expected.height) << c.name;
  }
}

// The mark goes before the first letter, past leading dots, and a caption without letters gets
// none. An ampersand of the caption's own is doubled, so R&D becomes &R&&D and stripping gives R&D
// back.
TEST(ProgramForms, AccessKeysAreMarkedAndStrippedBack) {
  const std::pair<const char*, const char*> cases[] = {
      {"Temporaly_Folder", "&Temporaly_Folder"},
      {"R&D", "&R&&D"},
      {"--", "--"},
      {"...Restore", "...&Restore"},
  };
  for (const auto& [caption, marked] : cases) {
    EXPECT_EQ(hb::forms::WithAccessKey(caption), marked);
    EXPECT_EQ(hb::forms::WithoutAccessKey(marked), caption);
  }
}

// Only a drive letter, a colon and one separator of either kind are shortened; a longer path, a
// path without a drive and an empty text come back as they were.
TEST(ProgramForms, OnlyADriveRootLosesItsSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\", "C:"}, {"d:/", "d:"}, {"C:", "C:"}, {"C:\\FS", "C:\\FS"}, {"/ab", "/ab"}, {"", ""},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(hb::forms::WithoutRootSeparator(text), expected) << text;
  }
}

// A zone five hours behind UTC with no summer time, for the local times.
void UseZoneFiveHoursBehind() {
#ifdef _WIN32
  // In this notation the number is what is added to local time to reach UTC, so 5 lies west of it,
  // and no second zone name means no summer time. The setting stays for the rest of the process.
  _putenv_s("TZ", "EST5");
  _tzset();
#else
  setenv("TZ", "EST5", 1);
  // Has the C library read TZ again, so that the new zone applies to later conversions.
  tzset();
#endif
}

TEST(ProgramForms, RestoreRowsSayWhatEachRecordDidInLocalTime) {
  UseZoneFiveHoursBehind();
  const auto record = [](const char* id, hb::RecordKind kind, const char* of,
                         hb::RecordState state = hb::RecordState::kComplete) {
    hb::StoredRecord stored;
    stored.record.id = id;
    stored.record.created = "2026-12-24T08:00:00Z";
    stored.record.kind = kind;
    stored.record.state = state;
    stored.record.title = "Cub";
    stored.record.of = of;
    return stored;
  };
  hb::RecordListing listing;
  // What a restore did depends on the record it names: r1 undoes the removal r0 and so put the
  // aircraft back, while r2 undoes the restore r1 and so removed it again. r4 names a record not
  // in the listing and still counts as put back; r3 is in progress and gets no row.
  listing.records = {
      record("r4", hb::RecordKind::kRestore, "gone"),
      record("r3", hb::RecordKind::kRestore, "r2", hb::RecordState::kInProgress),
      record("r2", hb::RecordKind::kRestore, "r1"),
      record("r1", hb::RecordKind::kRestore, "r0"),
      record("r0", hb::RecordKind::kRemoval, ""),
  };
  // r0 gets a time of its own: 22:25:41 UTC less five hours is 17:25:41, as 08:00:00 becomes
  // 03:00:00 for the others.
  listing.records.back().record.created = "2026-12-23T22:25:41Z";
  std::vector<std::string> lines;
  for (const hb::forms::RestoreRow& row : hb::forms::RestoreRows(listing)) {
    lines.push_back(row.id + ": " + row.line);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "r4: Cub  -  put back 2026-12-24 03:00:00 (removes it again)",
                       "r2: Cub  -  removed again 2026-12-24 03:00:00",
                       "r1: Cub  -  put back 2026-12-24 03:00:00 (removes it again)",
                       "r0: Cub  -  removed 2026-12-23 17:25:41",
                   }));
  // A text that cannot be read as a time comes back unchanged.
  EXPECT_EQ(hb::LocalRecordTime("not a time"), "not a time");
}

}  // namespace
