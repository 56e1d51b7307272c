// FolderList: the chain of folders above the open one, and its own folders in name order.
#include "winui/folder_list.h"

#include <algorithm>

namespace hb::winui {

namespace {

bool IsRoot(const std::wstring& path) {
  return path.size() == 3 && path[1] == L':';
}

std::wstring Child(const std::wstring& folder, const std::wstring& name) {
  return folder.back() == L'\\' ? folder + name : folder + L"\\" + name;
}

std::vector<std::wstring> SubFolders(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(Child(folder, L"*").c_str(), &found);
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
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) ==
           CSTR_LESS_THAN;
  });
  return names;
}

}  // namespace

std::wstring CleanFolderPath(const std::wstring& path) {
  wchar_t full[MAX_PATH * 4];
  const DWORD size = GetFullPathNameW(path.c_str(), MAX_PATH * 4, full, nullptr);
  std::wstring clean = size > 0 && size < MAX_PATH * 4 ? std::wstring(full, size) : path;
  std::replace(clean.begin(), clean.end(), L'/', L'\\');
  while (clean.size() > 3 && clean.back() == L'\\') {
    clean.pop_back();
  }
  return clean;
}

void FolderList::SetPath(const std::wstring& folder) {
  path_ = CleanFolderPath(folder);
  paths_.clear();
  SendMessageW(listBox_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(listBox_, LB_RESETCONTENT, 0, 0);

  std::vector<std::wstring> chain{path_};
  while (!IsRoot(chain.front()) && chain.front().find(L'\\') != std::wstring::npos) {
    std::wstring up = chain.front().substr(0, chain.front().rfind(L'\\'));
    if (up.size() == 2 && up[1] == L':') {
      up += L'\\';
    }
    if (up.empty() || up == chain.front()) {
      break;
    }
    chain.insert(chain.begin(), up);
  }
  std::size_t depth = 0;
  for (const std::wstring& path : chain) {
    const std::wstring name = depth == 0 ? path : path.substr(path.rfind(L'\\') + 1);
    SendMessageW(listBox_, LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>((std::wstring(depth * 2, L' ') + name).c_str()));
    paths_.push_back(path);
    ++depth;
  }
  for (const std::wstring& name : SubFolders(path_)) {
    SendMessageW(listBox_, LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>((std::wstring(depth * 2, L' ') + name).c_str()));
    paths_.push_back(Child(path_, name));
  }
  SendMessageW(listBox_, LB_SETCURSEL, chain.size() - 1, 0);
  SendMessageW(listBox_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(listBox_, nullptr, TRUE);
}

bool FolderList::OpenSelected() {
  const LRESULT line = SendMessageW(listBox_, LB_GETCURSEL, 0, 0);
  if (line < 0 || static_cast<std::size_t>(line) >= paths_.size()) {
    return false;
  }
  SetPath(paths_[static_cast<std::size_t>(line)]);
  return true;
}

}  // namespace hb::winui
