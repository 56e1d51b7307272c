// SettingsWindow: the settings window of the first run: the simulator's version and main folder.
#pragma once

#include "app/frontend.h"
#include "app/program_folders.h"
#include "platform/file_system.h"
#include "winui/folder_list.h"
#include "winui/form_window.h"
#include "winui/program_host.h"

namespace hb::winui {

class SettingsWindow : public FormWindow {
 public:
  SettingsWindow(FileSystem& fs, ProgramFolders& folders, Frontend& frontend, ProgramHost& host);

 protected:
  void OnCommand(int id, int code, HWND control) override;
  void OnClose() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDpiChanged() override;

 private:
  void FillDrives();
  void OnDriveChange();
  // The list opened a folder: the box and SimFolder follow, a drive root without its separator.
  void OnDirChange();
  // The user typed in the box: a folder that exists is opened in the list, the box kept as typed.
  void OnTextEdited();
  void OnNextStep();
  void SetFolderText(const std::wstring& text);

  FileSystem& fs_;
  ProgramFolders& folders_;
  Frontend& frontend_;
  ProgramHost& host_;
  FolderList folderList_;
  std::vector<std::wstring> driveRoots_;
  bool settingText_ = false;
  bool settingsSaved_ = false;
};

}  // namespace hb::winui
