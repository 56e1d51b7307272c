// The windows' layouts, as the classic program laid them out, in twips.
#include "forms/program_forms.h"

#include <array>

#include "app/sim_version.h"
#include "app/version.h"

namespace hb::forms {

namespace {

// Describes six windows as data, every length in twips, and words the restore list and several
// message texts. Each Make function fills a Form with the help of Label, Of and Banner, and the
// accessor for that window keeps the result in a local static, so the layout is built on the first
// call and shared by reference from then on. Names tie the parts together: a child gives its
// frame's name as parent, and PlacePreview finds the aircraft frame and list by name. The text
// functions at the end keep nothing between calls.
constexpr Font kBold825{8.25, true, false};

// Shared by the settings and selection windows, so both offer the same item name. WithAccessKey
// turns "About" into "&About".
Menu AboutMenu() {
  return {"aboutMenu", WithAccessKey("About"), {{"aboutItem", WithAccessKey(kAboutCaption)}}};
}

// Leaves tabIndex at -1, so a label takes no focus, and leaves parent empty, so a label inside a
// frame has its parent set by the caller afterwards. Without a font it takes the window's.
Control Label(std::string name, std::string caption, Rect place, std::optional<Font> font = {}) {
  Control control;
  control.kind = ControlKind::kLabel;
  control.name = std::move(name);
  control.caption = std::move(caption);
  control.place = place;
  control.font = font;
  return control;
}

// With a parent given, place counts from that frame, not from the client area. Frames and progress
// bars pass -1 as tabIndex, since they take no focus.
Control Of(ControlKind kind, std::string name, std::string caption, Rect place, int tabIndex,
           std::string parent = {}) {
  Control control;
  control.kind = kind;
  control.name = std::move(name);
  control.caption = std::move(caption);
  control.place = place;
  control.tabIndex = tabIndex;
  control.parent = std::move(parent);
  return control;
}

// Used by the splash and About windows at different sizes. Both labels get the same name, which
// does not clash because Find searches within one form.
Control Banner(Rect place, double points) {
  Control banner = Label("bannerLabel", kBanner, place, Font{points, true, false});
  banner.centred = true;
  banner.wraps = true;
  return banner;
}

Form MakeSplash() {
  Form form;
  form.name = "SplashWindow";
  form.caption = kProgramCaption;
  form.clientWidth = 8865;
  form.clientHeight = 4725;
  // With no border or menu the client area is the whole window: 8865 by 4725 twips, or 591 by 315
  // pixels at 15 twips a pixel.
  form.border = Border::kNone;
  Control banner = Banner({120, 120, 8655, 1095}, 18);
  banner.transparent = true;
  banner.textColour = Rgb{192, 0, 0};
  Control loading =
      Label("loadingLabel", "Loading...", {240, 3960, 1455, 375}, Font{13.5, true, true});
  loading.textColour = Rgb{0, 0, 0};
  loading.backColour = Rgb{0, 0, 255};
  loading.fitsText = true;
  form.controls = {banner, loading};
  return form;
}

Form MakeSettings() {
  Form form;
  form.name = "SettingsWindow";
  form.caption = "Settings";
  form.clientWidth = 4740;
  form.clientHeight = 6075;
  form.boxes = {.closeBox = true};
  form.menus = {AboutMenu()};
  const std::string version = "versionFrame";
  const std::string folder = "folderFrame";
  // This place is within folderFrame, which itself starts at 120, 2040, so the label lands at 360,
  // 4080 in the client area.
  Control currentFolder = Label("currentFolderLabel", "Current Directory:", {240, 2040, 1335, 255});
  currentFolder.parent = folder;
  currentFolder.fitsText = true;
  Control example = Label("exampleLabel", "Example: \"C:\\Program Files\\Microsoft Games\\FS2002\"",
                          {240, 2760, 3975, 255});
  example.parent = folder;
  example.fitsText = true;
  // One option per simulator version, in the table's order; only where each sits is the form's.
  const std::array<Rect, kSimVersions.size()> optionPlaces = {{
      {120, 360, 2295, 255},
      {120, 720, 2535, 255},
      {120, 1080, 2535, 255},
      {120, 1440, 2895, 195},
  }};
  // The frame goes in before its options, because a control must stand after the frame it names as
  // parent.
  form.controls = {Of(ControlKind::kFrame, version,
                      "Select the version of your Microsoft Flight Simulator",
                      {120, 120, 4455, 1815}, -1)};
  // The row's index is also its tab index: four rows take 0 to 3, and the drive list goes on at 4.
  // A fifth row would get an empty Rect from optionPlaces and share tab index 4, so a new version
  // needs a place here and higher tab indexes below.
  for (std::size_t i = 0; i < kSimVersions.size(); ++i) {
    const SimVersionRow& row = kSimVersions[i];
    form.controls.push_back(Of(ControlKind::kOption, std::string(row.option),
                               std::string(row.caption), optionPlaces[i], static_cast<int>(i),
                               version));
  }
  // The two buttons name no parent, so their places count from the client area: the folder frame
  // ends at 2040 + 3135 = 5175 and they start at 5400.
  const std::vector<Control> rest = {
      Of(ControlKind::kFrame, folder, "Select the main folder of your Flight Simulator",
         {120, 2040, 4455, 3135}, -1),
      Of(ControlKind::kDriveList, "driveList", "", {240, 360, 2055, 315}, 4, folder),
      Of(ControlKind::kFolderList, "folderList", "", {240, 720, 3615, 1215}, 5, folder),
      currentFolder,
      Of(ControlKind::kTextBox, "simFolderText", "-None-", {240, 2280, 4095, 285}, 6, folder),
      example,
      Of(ControlKind::kButton, "nextStepButton", "NEXT STEP", {120, 5400, 2175, 495}, 7),
      Of(ControlKind::kButton, "exitButton", "EXIT", {2400, 5400, 2175, 495}, 8),
  };
  form.controls.insert(form.controls.end(), rest.begin(), rest.end());
  return form;
}

Form MakeSelection() {
  Form form;
  form.name = "SelectionWindow";
  form.caption = "Selecting Aircraft";
  form.clientWidth = 5520;
  form.clientHeight = 4260;
  form.border = Border::kSizable;
  form.boxes = {.closeBox = true, .minimiseBox = true, .maximiseBox = true, .inTaskbar = true};
  // A third value of true in an item makes it checkable. WithAccessKey marks the first letter or
  // digit, so a caption that uses another letter carries its own &: "Show &Picture" answers to P,
  // while "Simulator folder..." in the same menu has S.
  form.menus = {
      {"tempFolderMenu",
       WithAccessKey("Temporaly_Folder"),
       {{"emptyTempFolderItem", WithAccessKey("Empty Folder")}}},
      {"unusedGaugesMenu",
       WithAccessKey("Unused_Gauges_Folder"),
       {{"emptyUnusedGaugesItem", WithAccessKey("Empty Folder")}}},
      {"restoreMenu",
       WithAccessKey("Restore"),
       {{"restoreItem", WithAccessKey("Restore a removed aircraft...")}}},
      {"settingsMenu",
       WithAccessKey("Settings"),
       {{"settingsItem", WithAccessKey("Simulator folder...")},
        {"showPictureItem", "Show &Picture"}}},
      AboutMenu(),
      // After About, so that the older items keep their command numbers.
      {"checkMenu",
       WithAccessKey("Check"),
       {{"checkHangarItem", WithAccessKey("Check Hangar")},
        {"findingsOnlyItem", WithAccessKey("Show Only Variants With Findings"), true}}},
      // Checked, the list is in order of the space each removal frees; cleared, the classic one.
      // After the others, so that they keep their command numbers.
      {"listMenu", WithAccessKey("List"), {{"sortBySpaceItem", "Sort by &space freed", true}}},
  };
  Control instruction = Label("instructionLabel",
                              "From the following list, select the aircraft you want to remove "
                              "from your Microsoft Flight Simulator folder.",
                              {120, 120, 5175, 495});
  instruction.wraps = true;
  instruction.anchor = {.growX = true};
  // PlacePreview looks this frame and its list up by name, and Find throws when a name is missing,
  // so a renaming must be made there too. The pane starts from this frame's right edge, 120 + 5175
  // = 5295, plus the list's growth and the gap.
  Control frame =
      Of(ControlKind::kFrame, "aircraftFrame", "Aircraft List", {120, 600, 5175, 2775}, -1);
  frame.anchor = {.growX = true, .growY = true};
  Control list =
      Of(ControlKind::kListBox, "aircraftList", "", {120, 240, 4935, 2400}, 0, "aircraftFrame");
  // The same anchor as the frame's, so the list keeps its margin inside it at any window size: 120
  // on the left and 5175 - 120 - 4935 = 120 on the right.
  list.anchor = {.growX = true, .growY = true};
  list.extendedSelection = true;
  // The free space left of the button, centred on the button's height.
  Control filter =
      Of(ControlKind::kFilterBox, "filterBox", "Find an aircraft", {120, 3690, 2280, 315}, 1);
  // Moves down with the button but does not widen, so the two stay level: 3690 + 315 / 2 and 3600
  // + 495 / 2 are both 3847.5.
  filter.anchor = {.moveY = true};
  Control remove = Of(ControlKind::kButton, "removeButton", "REMOVE SELECTED AIRCRAFT",
                      {2520, 3600, 2775, 495}, 2);
  remove.anchor = {.moveX = true, .moveY = true};
  form.controls = {instruction, frame, list, filter, remove};
  return form;
}

Form MakeProgress() {
  Form form;
  form.name = "ProgressWindow";
  form.caption = "Processing...";
  form.clientWidth = 5340;
  form.clientHeight = 2250;
  // No close box: the user cannot end an operation half-way.
  form.boxes = {};
  const Font bannerFont{13.5, true, true};
  Control status = Label("statusLabel", "-None-", {1440, 1440, 3495, 615}, Font{12, true, true});
  status.wraps = true;
  // No control here has a tab index, so nothing in this window takes the focus.
  form.controls = {
      Label("waitLabel", "PROCESSING PLEASE WAIT.....", {120, 120, 5055, 495}, bannerFont),
      Of(ControlKind::kProgressBar, "progressBar", "", {120, 600, 5055, 255}, -1),
      Label("scanningCaption", "Scanning:", {120, 960, 975, 255}, kBold825),
      Label("currentItemLabel", "-None-", {1080, 960, 4095, 255}, kBold825),
      Label("statusCaption", "STATUS:", {0, 1440, 1335, 375}, bannerFont),
      status,
  };
  return form;
}

Form MakeAbout() {
  Form form;
  form.name = "AboutWindow";
  form.caption = kAboutCaption;
  form.clientWidth = 5205;
  form.clientHeight = 5775;
  form.boxes = {.closeBox = true};
  Control frame = Of(ControlKind::kFrame, "creditsFrame", "Credits", {120, 1320, 4935, 3615}, -1);
  frame.font = Font{12, true, false};
  form.controls = {Banner({120, 120, 4935, 1095}, 13.5), frame};
  // One row of the table below; its values are given in the order of these fields.
  struct CreditLine {
    const char* name;
    const char* text;
    Rect place;
    Font font;
    bool wraps;
  };
  const CreditLine credits[] = {
      {"projectLabel", "Hangarbroom project", {120, 480, 2415, 255}, {9.75, true, false}, false},
      {"teamLabel", "The Hangarbroom team", {120, 840, 2295, 255}, {9.75, true, false}, false},
      {"newsLabel",
       "News and new versions are announced on the project's web page.",
       {120, 1200, 4695, 735},
       {9.75, true, false},
       true},
      {"contactLabel",
       "Please send your comments and bug reports by e-mail to:",
       {120, 2040, 4695, 495},
       {9.75, true, false},
       true},
      {"emailLabel", "hangarbroom@example.org", {120, 2640, 3135, 375}, {12, true, false}, false},
      {"signatureLabel", "Made with care", {3240, 3240, 1575, 255}, {8.25, true, true}, false},
  };
  for (const CreditLine& line : credits) {
    Control label = Label(line.name, line.text, line.place, line.font);
    label.parent = "creditsFrame";
    label.wraps = line.wraps;
    // A line either wraps within its place or stays on one line that may need more width, never
    // both.
    label.fitsText = !line.wraps;
    form.controls.push_back(label);
  }
  // The right edge, 3120 + 1935 = 5055, is flush with the frame's, 120 + 4935.
  form.controls.push_back(Of(ControlKind::kButton, "okButton", "OK", {3120, 5160, 1935, 495}, 0));
  return form;
}

Form MakeRestore() {
  Form form;
  form.name = "RestoreWindow";
  form.caption = "Restore a removed aircraft";
  form.clientWidth = 6000;
  form.clientHeight = 3600;
  form.border = Border::kSizable;
  form.boxes = {.closeBox = true};
  form.font = Font{8, false, false};
  Control instruction = Label(
      "instructionLabel", "Select the removal to undo. Its files are copied back from Temp_Path.",
      {120, 120, 5760, 495});
  instruction.wraps = true;
  instruction.anchor = {.growX = true};
  Control list = Of(ControlKind::kListBox, "recordList", "", {120, 660, 5760, 2220}, 0);
  list.anchor = {.growX = true, .growY = true};
  // The two buttons share one anchor, so the gap between them stays 4680 - (3360 + 1200) = 120 as
  // the window grows.
  Control restore =
      Of(ControlKind::kButton, "restoreButton", "&Restore", {3360, 3000, 1200, 375}, 1);
  restore.anchor = {.moveX = true, .moveY = true};
  Control close = Of(ControlKind::kButton, "closeButton", "&Close", {4680, 3000, 1200, 375}, 2);
  close.anchor = {.moveX = true, .moveY = true};
  form.controls = {instruction, list, restore, close};
  return form;
}

}  // namespace

// A local static is initialised once even if several threads make the first call, and the
// reference stays good until the program ends. The other accessors work alike.
const Form& SplashForm() {
  static const Form form = MakeSplash();
  return form;
}

const Form& SettingsForm() {
  static const Form form = MakeSettings();
  return form;
}

const Form& SelectionForm() {
  static const Form form = MakeSelection();
  return form;
}

const Form& ProgressForm() {
  static const Form form = MakeProgress();
  return form;
}

const Form& AboutForm() {
  static const Form form = MakeAbout();
  return form;
}

const Form& RestoreForm() {
  static const Form form = MakeRestore();
  return form;
}

std::string WithoutRootSeparator(std::string text) {
  // The size is tested first, so an empty text never reaches text[1]. "C:\" becomes "C:", while
  // "C:x" passes the test but has no separator to lose.
  if (text.size() == 3 && text[1] == ':') {
    std::erase(text, '\\');
    std::erase(text, '/');
  }
  return text;
}

std::string RecordLine(const std::string& title, RecordDeed deed, const std::string& time) {
  switch (deed) {
    case RecordDeed::kRemoved:
      return title + "  -  removed " + time;
    case RecordDeed::kPutBack:
      return title + "  -  put back " + time + " (removes it again)";
    case RecordDeed::kRemovedAgain:
      return title + "  -  removed again " + time;
  }
  // Reached only by a value outside the enum; the line is then the bare title.
  return title;
}

// Keeps the order of listing.records and does not sort, so newest first depends on the listing.
std::vector<RestoreRow> RestoreRows(const RecordListing& listing) {
  std::vector<RestoreRow> rows;
  for (const StoredRecord& stored : listing.records) {
    const RemovalRecord& r = stored.record;
    if (r.state != RecordState::kComplete && r.state != RecordState::kStopped) {
      continue;
    }
    // RecordPutBack is asked only about records that are not removals, and it needs the whole
    // listing as well as the record.
    const RecordDeed deed = r.kind == RecordKind::kRemoval ? RecordDeed::kRemoved
                            : RecordPutBack(listing, r)    ? RecordDeed::kPutBack
                                                           : RecordDeed::kRemovedAgain;
    // The id travels with the line because titles and times may repeat and cannot tell records
    // apart.
    rows.push_back({r.id, RecordLine(r.title, deed, LocalRecordTime(r.created))});
  }
  return rows;
}

// The text of why follows the folder's name directly and a comma follows it, so it must be a verb
// phrase without a full stop, such as "does not exist".
std::string SimFolderDoubt(const std::string& folder, const std::string& why) {
  return "The folder " + folder + " " + why +
         ", so no aircraft can be listed from it. Do you want to choose another folder? (No keeps "
         "this one.)";
}

std::string SimFolderMissing(const std::string& folder) {
  return "The simulator folder " + folder +
         " cannot be found. Do you want to choose it again in the settings window?";
}

std::string CheckNotice(std::size_t problems, std::size_t variants) {
  // With no problems the variant count is not looked at.
  if (problems == 0) {
    return kCheckFoundNothing;
  }
  std::string text = "The hangar check found " + std::to_string(problems) +
                     (problems == 1 ? " problem (" : " problems (");
  // Problems can be counted without belonging to a variant: 2 and 0 give "The hangar check found 2
  // problems (no variant has any)."
  if (variants == 0) {
    return text + "no variant has any).";
  }
  // Each count picks its own singular: 1 and 1 give "The hangar check found 1 problem (1 variant
  // has some)."
  return text + std::to_string(variants) + (variants == 1 ? " variant has" : " variants have") +
         " some).";
}

}  // namespace hb::forms
