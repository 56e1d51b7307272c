// RestoreWindow: the removal records that can still be undone, newest first, each by its title
// and date, and a button that restores the selected one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/program_folders.h"
#include "platform/file_system.h"
#include "winui/form_window.h"

namespace hb::winui {

class RestoreWindow : public FormWindow {
 public:
  // `restore` carries out the restore of a record id and reports through the message boxes;
  // `closed` runs once the window is gone.
  RestoreWindow(FileSystem& fs, const ProgramFolders& folders, HWND owner,
                std::function<void(const std::string&)> restore, std::function<void()> closed);

  // Reads the records again: after a restore, one is gone from the list and another added.
  void Refresh();

 protected:
  void OnCommand(int id, int code, HWND control) override;
  void OnClose() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void RestoreSelected();

  FileSystem& fs_;
  const ProgramFolders& folders_;
  std::function<void(const std::string&)> restore_;
  std::function<void()> closed_;
  std::vector<std::string> ids_;
};

}  // namespace hb::winui
