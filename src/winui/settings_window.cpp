// SettingsWindow's events: drive list (GetLogicalDrives), folder list, the folder box, the
// version options, NEXT STEP and EXIT.
#include "winui/settings_window.h"

#include <cwctype>

#include "app/sim_version.h"
#include "forms/program_forms.h"
#include "forms/settings_step.h"

namespace hb::winui {

namespace {

// Keeps the drive list, the folder list, the text box and the shared ProgramFolders in step. A
// drive change moves the folder list, a folder change rewrites the box, and SimFolder is then read
// back from the box. Typing runs the other way, from box to list, and settingText_ keeps the two
// directions apart. driveRoots_ runs parallel to the drive list's entries, so an index from the
// combo box serves for both. settingsSaved_ tells OnClose whether the window gives way to the
// selection window or the settings were abandoned.
std::wstring CurrentDirectory() {
  wchar_t buffer[MAX_PATH * 4];
  const DWORD size = GetCurrentDirectoryW(MAX_PATH * 4, buffer);
  // The call answers 0 on failure and, when the buffer is too small, the size it needs; only a
  // value between the two is a count of characters written.
  return size > 0 && size < MAX_PATH * 4 ? std::wstring(buffer, size) : std::wstring(L"C:\\");
}

// The letters match in either case, so C:\Games is on the drive of c:\, while a network path such
// as \\server\share matches no drive root.
bool SameDrive(const std::wstring& a, const std::wstring& b) {
  return a.size() >= 2 && b.size() >= 2 && std::towlower(a[0]) == std::towlower(b[0]) &&
         a[1] == b[1];
}

// The drive holding the current directory opens at that directory; any other at its root.
std::wstring CurrentFolderOf(const std::wstring& root) {
  const std::wstring current = CurrentDirectory();
  return SameDrive(current, root) ? current : root;
}

}  // namespace

SettingsWindow::SettingsWindow(FileSystem& fs, ProgramFolders& folders, Frontend& frontend,
                               ProgramHost& host)
    : FormWindow(forms::SettingsForm(), host.OwnerWindow()),
      fs_(fs),
      folders_(folders),
      frontend_(frontend),
      host_(host),
      folderList_(nullptr) {
  // The handles exist only once the form is created, so folderList_ starts on null and is bound to
  // its control afterwards.
  Create();
  folderList_ = FolderList(Control("folderList"));
  folderList_.FitLineHeight(Dpi());
  SendMessageW(Control(std::string(kSimVersions.front().option)), BM_SETCHECK, BST_CHECKED, 0);
  // Load.
  FillDrives();
  // FillDrives sets SimFolder only when it finds a drive; this covers the case of none.
  folders_.SimFolder = ControlText("simFolderText");
  settingsSaved_ = false;
  folders_.SimVersion = kFirstSimVersion;
}

void SettingsWindow::FillDrives() {
  HWND drives = Control("driveList");
  const DWORD present = GetLogicalDrives();
  const std::wstring current = CurrentDirectory();
  int selected = 0;
  for (int letter = 0; letter < 26; ++letter) {
    // Bit 0 stands for A: a mask of 12 (bits 2 and 3) lists c: and d: as entries 0 and 1.
    if ((present & (1u << letter)) == 0) {
      continue;
    }
    const std::wstring root{static_cast<wchar_t>(L'A' + letter), L':', L'\\'};
    const std::wstring shown{static_cast<wchar_t>(L'a' + letter), L':'};
    SendMessageW(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    if (SameDrive(root, current)) {
      // Taken before the push_back, so the size is the index this root is about to get. With no
      // match, entry 0 stays selected.
      selected = static_cast<int>(driveRoots_.size());
    }
    driveRoots_.push_back(root);
  }
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the folder list has to be opened by hand below.
  SendMessageW(drives, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  if (!driveRoots_.empty()) {
    folderList_.SetPath(CurrentFolderOf(driveRoots_[static_cast<std::size_t>(selected)]));
    OnDirChange();
  }
}

void SettingsWindow::SetFolderText(const std::wstring& text) {
  // A single-line edit control sends EN_CHANGE from within SetWindowTextW. Without the flag, text
  // set by the program would count as typed and open the folder a second time.
  settingText_ = true;
  SetWindowTextW(Control("simFolderText"), text.c_str());
  settingText_ = false;
}

void SettingsWindow::OnDriveChange() {
  const LRESULT index = SendMessageW(Control("driveList"), CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected.
  if (index < 0 || static_cast<std::size_t>(index) >= driveRoots_.size()) {
    return;
  }
  folderList_.SetPath(CurrentFolderOf(driveRoots_[static_cast<std::size_t>(index)]));
  OnDirChange();
}

void SettingsWindow::OnDirChange() {
  SetFolderText(Wide(forms::WithoutRootSeparator(Bytes(folderList_.Path()))));
  folders_.SimFolder = ControlText("simFolderText");
}

void SettingsWindow::OnTextEdited() {
  const std::wstring typed = Wide(ControlText("simFolderText"));
  if (typed.empty()) {
    return;
  }
  const DWORD attributes = GetFileAttributesW(typed.c_str());
  // INVALID_FILE_ATTRIBUTES has all its bits set, the directory bit too, so it needs its own test.
  // A half-typed path that names no folder leaves the list where it was.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return;
  }
  folderList_.SetPath(typed);
}

void SettingsWindow::OnNextStep() {
  const std::string folder = forms::WithoutRootSeparator(ControlText("simFolderText"));
  if (!forms::SaveSimFolder(fs_, folders_, folder, frontend_)) {
    return;
  }
  // Set before OnClose, which reads it and would otherwise report the settings as abandoned.
  settingsSaved_ = true;
  OnClose();
  host_.ShowSelectionWindow();
}

void SettingsWindow::OnCommand(int id, int code, HWND) {
  for (const SimVersionRow& version : kSimVersions) {
    // CheckRadioButton clears the other buttons from the first option's id to the last's, so the
    // options need ids that follow one another.
    if (id == ControlId(std::string(version.option)) && code == BN_CLICKED) {
      // A click from outside the button (a posted command) checks it too.
      CheckRadioButton(Handle(), ControlId(std::string(kSimVersions.front().option)),
                       ControlId(std::string(kSimVersions.back().option)), id);
      folders_.SimVersion = version.code;
      return;
    }
  }
  if (id == ControlId("driveList") && code == CBN_SELCHANGE) {
    OnDriveChange();
  } else if (id == ControlId("folderList") && code == LBN_DBLCLK) {
    if (folderList_.OpenSelected()) {
      OnDirChange();
    }
  } else if (id == IDOK && GetFocus() == Control("folderList")) {
    // With the focus in the folder list, IDOK acts as a double-click on the selected folder.
    if (folderList_.OpenSelected()) {
      OnDirChange();
    }
  } else if (id == ControlId("simFolderText") && code == EN_CHANGE) {
    if (!settingText_) {
      OnTextEdited();
    }
    folders_.SimFolder = ControlText("simFolderText");
  } else if (id == ControlId("nextStepButton") && code == BN_CLICKED) {
    OnNextStep();
  } else if (id == ControlId("exitButton") && code == BN_CLICKED) {
    OnClose();
  } else if (id == MenuId("aboutItem")) {
    host_.ShowAbout(Handle());
  }
}

void SettingsWindow::OnDpiChanged() {
  folderList_.FitLineHeight(Dpi());
}

LRESULT SettingsWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item->hwndItem == Control("folderList")) {
      folderList_.Draw(*item);
      return TRUE;
    }
  }
  return FormWindow::OnMessage(message, wParam, lParam);
}

void SettingsWindow::OnClose() {
  // settingsSaved_ and host_ are still read after this, so the object must outlive its window.
  Destroy();
  // Once saved, the selection window follows: closing is no end.
  if (!settingsSaved_) {
    host_.SettingsAbandoned();
  }
}

}  // namespace hb::winui
