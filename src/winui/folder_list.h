// FolderList: the classic folder list of one drive in an owner-drawn list box: the open folder
// with the folders above it, indented, each with the shell's open-folder icon, then the folders
// inside it with the closed-folder icon; opening a line opens that folder.
#pragma once

#include "winui/windows_api.h"

#include <string>
#include <vector>

namespace hb::winui {

class FolderList {
 public:
  // `listBox` is created with LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, so its lines can still be
  // read as text; its owner passes WM_DRAWITEM on to Draw.
  explicit FolderList(HWND listBox);

  // The open folder; a drive root keeps its separator (C:\).
  const std::wstring& Path() const { return path_; }
  // Opens `folder` and fills the list.
  void SetPath(const std::wstring& folder);
  // Opens the selected line's folder; false when no line is selected.
  bool OpenSelected();
  // Sets the line height for the list's font and the icons at the list's dpi.
  void FitLineHeight(int dpi);
  void Draw(const DRAWITEMSTRUCT& item) const;

 private:
  struct Line {
    std::wstring path;
    int depth = 0;
    bool open = false;
  };

  HWND listBox_;
  std::wstring path_;
  std::vector<Line> lines_;
};

// `path` made absolute, with "\" separators and no trailing one except a drive root's.
std::wstring CleanFolderPath(const std::wstring& path);

}  // namespace hb::winui
