// FolderList: the chain of folders above the open one, its own folders in name order, and the
// shell's folder icons beside them.
#include "winui/folder_list.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "winui/classic_font.h"

namespace hb::winui {

namespace {

// Fills an owner-drawn list box with the open folder, the folders above it and the visible folders
// inside it. SetPath rebuilds the list box strings and `lines_` together, so an item's index finds
// its path, depth and icon state in `lines_`. OpenSelected turns the selected index into a path
// and calls SetPath again, while Draw reads the same entries to paint each line. The icons come
// from the shell and are looked up once.
bool IsRoot(const std::wstring& path) {
  return path.size() == 3 && path[1] == L':';
}

std::wstring Child(const std::wstring& folder, const std::wstring& name) {
  // `folder` must not be empty. A root already ends in a separator: "C:\" and "Sim" give "C:\Sim",
  // not a doubled one.
  return folder.back() == L'\\' ? folder + name : folder + L"\\" + name;
}

std::vector<std::wstring> SubFolders(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(Child(folder, L"*").c_str(), &found);
  // A folder that cannot be read, or does not exist, shows as one without subfolders.
  if (search == INVALID_HANDLE_VALUE) {
    return names;
  }
  do {
    const std::wstring name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0 || name == L"." || name == L"..") {
      continue;
    }
    names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // Sorted by the user's locale without regard to case, so "alps" comes before "Berlin".
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) ==
           CSTR_LESS_THAN;
  });
  return names;
}

struct FolderIcons {
  HIMAGELIST images = nullptr;
  int open = -1;
  int closed = -1;
};

// The shell's small folder icons. Asked of a folder's attributes rather than of each path: a
// classic folder list draws every folder alike, drive roots included, and no folder is read.
const FolderIcons& Icons() {
  static const FolderIcons icons = [] {
    FolderIcons found;
    SHFILEINFOW info{};
    const UINT flags = SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES;
    // The call returns the system's shared image list, which must not be destroyed here.
    found.images = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info), flags));
    found.closed = found.images != nullptr ? info.iIcon : -1;
    // If this query fails, `open` stays -1 and Draw uses the closed icon for open folders too.
    if (SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info),
                       flags | SHGFI_OPENICON) != 0) {
      found.open = info.iIcon;
    }
    return found;
  }();
  return icons;
}

SIZE IconSize() {
  int width = 16;
  int height = 16;
  if (Icons().images != nullptr) {
    ImageList_GetIconSize(Icons().images, &width, &height);
  }
  return {width, height};
}

}  // namespace

std::wstring CleanFolderPath(const std::wstring& path) {
  wchar_t full[MAX_PATH * 4];
  // On success the result is the length without the null; when the buffer is too small it is the
  // size needed. Both that case and zero, a failure, keep the path as given.
  const DWORD size = GetFullPathNameW(path.c_str(), MAX_PATH * 4, full, nullptr);
  std::wstring clean = size > 0 && size < MAX_PATH * 4 ? std::wstring(full, size) : path;
  std::replace(clean.begin(), clean.end(), L'/', L'\\');
  // The limit of 3 keeps the separator of "C:\", while "D:\Sim\" becomes "D:\Sim".
  while (clean.size() > 3 && clean.back() == L'\\') {
    clean.pop_back();
  }
  return clean;
}

FolderList::FolderList(HWND listBox) : listBox_(listBox) {}

void FolderList::FitLineHeight(int dpi) {
  const int gap = MulDiv(2, dpi, 96);
  const int height = std::max<int>(LineHeightOf(listBox_), IconSize().cy) + gap;
  SendMessageW(listBox_, LB_SETITEMHEIGHT, 0, height);
}

void FolderList::SetPath(const std::wstring& folder) {
  // This has to come before the clear: OpenSelected passes a reference to a path held in `lines_`,
  // which the clear destroys.
  path_ = CleanFolderPath(folder);
  lines_.clear();
  SendMessageW(listBox_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(listBox_, LB_RESETCONTENT, 0, 0);

  std::vector<std::wstring> chain{path_};
  // Walks up one folder at a time, putting each parent in front: "C:\Games\Sim" gives "C:\",
  // "C:\Games", "C:\Games\Sim".
  while (!IsRoot(chain.front()) && chain.front().find(L'\\') != std::wstring::npos) {
    std::wstring up = chain.front().substr(0, chain.front().rfind(L'\\'));
    // Cutting at the last separator leaves "C:", which means the drive's current folder; the
    // separator makes it the root again and ends the loop.
    if (up.size() == 2 && up[1] == L':') {
      up += L'\\';
    }
    // A path without a drive letter, such as a network path, ends here once nothing is left before
    // its separator.
    if (up.empty() || up == chain.front()) {
      break;
    }
    chain.insert(chain.begin(), up);
  }
  // The string and its entry are added as a pair, and the list box does not sort, so both keep the
  // same index.
  auto add = [this](const std::wstring& path, const std::wstring& name, int depth, bool open) {
    SendMessageW(listBox_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    lines_.push_back({path, depth, open});
  };
  int depth = 0;
  for (const std::wstring& path : chain) {
    add(path, depth == 0 ? path : path.substr(path.rfind(L'\\') + 1), depth, true);
    ++depth;
  }
  // `depth` is now the length of the chain, so the subfolders all sit one level below the open
  // folder.
  for (const std::wstring& name : SubFolders(path_)) {
    add(Child(path_, name), name, depth, false);
  }
  SendMessageW(listBox_, LB_SETCURSEL, chain.size() - 1, 0);
  SendMessageW(listBox_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(listBox_, nullptr, TRUE);
}

bool FolderList::OpenSelected() {
  const LRESULT line = SendMessageW(listBox_, LB_GETCURSEL, 0, 0);
  // With no selection the list box answers with a negative value.
  if (line < 0 || static_cast<std::size_t>(line) >= lines_.size()) {
    return false;
  }
  SetPath(lines_[static_cast<std::size_t>(line)].path);
  return true;
}

void FolderList::Draw(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
  // An empty list that gets the focus asks for item -1, so only the focus frame is drawn.
  if (item.itemID == static_cast<UINT>(-1) || item.itemID >= lines_.size()) {
    if ((item.itemState & ODS_FOCUS) != 0) {
      DrawFocusRect(dc, &item.rcItem);
    }
    return;
  }
  const Line& line = lines_[item.itemID];
  // With 16-pixel icons a level adds 10 pixels, so an icon at depth 2 starts 22 pixels from the
  // left edge.
  const SIZE icon = IconSize();
  const int height = item.rcItem.bottom - item.rcItem.top;
  // Each level sits half an icon further in, so the open chain reads as steps.
  int x = item.rcItem.left + 2 + line.depth * (icon.cx / 2 + 2);
  if (Icons().images != nullptr) {
    const int index = line.open && Icons().open >= 0 ? Icons().open : Icons().closed;
    ImageList_Draw(Icons().images, index, dc, x, item.rcItem.top + (height - icon.cy) / 2,
                   ILD_TRANSPARENT);
  }
  x += icon.cx + 3;

  const LRESULT length = SendMessageW(listBox_, LB_GETTEXTLEN, item.itemID, 0);
  // One more than the length leaves room for the null that LB_GETTEXT writes; the resize below
  // drops it. An error answer is negative and counts as zero.
  std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(
      SendMessageW(listBox_, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data())), 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  // Only the name is highlighted, as in the classic list, not the icon or the indent.
  RECT textRect{x, item.rcItem.top, std::min<LONG>(x + extent.cx + 4, item.rcItem.right),
                item.rcItem.bottom};
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  if (selected) {
    FillRect(dc, &textRect, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT inner = textRect;
  inner.left += 2;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &inner,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if ((item.itemState & ODS_FOCUS) != 0) {
    DrawFocusRect(dc, &textRect);
  }
}

}  // namespace hb::winui
