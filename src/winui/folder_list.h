// FolderList: the classic folder list of one drive in a list box: the open folder with the
// folders above it, indented, then the folders inside it; opening a line opens that folder.
#pragma once

#include "winui/windows_api.h"

#include <string>
#include <vector>

namespace hb::winui {

class FolderList {
 public:
  explicit FolderList(HWND listBox) : listBox_(listBox) {}

  // The open folder; a drive root keeps its separator (C:\).
  const std::wstring& Path() const { return path_; }
  // Opens `folder` and fills the list.
  void SetPath(const std::wstring& folder);
  // Opens the selected line's folder; false when no line is selected.
  bool OpenSelected();

 private:
  HWND listBox_;
  std::wstring path_;
  std::vector<std::wstring> paths_;  // the folder behind each line
};

// `path` made absolute, with "\" separators and no trailing one except a drive root's.
std::wstring CleanFolderPath(const std::wstring& path);

}  // namespace hb::winui
