// Wine detection and the final-path test that tells a link to a file from the file.
#include "platform/win32/wine_links.h"

#include <windows.h>

#include "platform/win32/system_error.h"

namespace hb {

namespace {

bool IsSeparator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
  // The sizes are passed because a view need not end in a null. A failed comparison returns 0, not
  // CSTR_EQUAL, so it counts as different.
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

bool RunningUnderWine() {
  // Worked out at the first call and kept, since the loaded ntdll does not change while the
  // process runs.
  static const bool wine = [] {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  }();
  return wine;
}

std::wstring FinalPath(const std::wstring& path, const std::string& operation,
                       const std::string& shownPath) {
  // Without FILE_FLAG_OPEN_REPARSE_POINT the open follows links to their target, and
  // FILE_FLAG_BACKUP_SEMANTICS is what lets it open a folder.
  HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (IsMissingError(error)) {
      return {};
    }
    ThrowSystemError(operation, shownPath, error);
  }
  std::wstring final(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()),
                                           VOLUME_NAME_DOS);
  // On success the length leaves out the closing null, so it is below the size; a buffer too small
  // gives the size needed instead.
  if (length >= final.size()) {
    final.resize(length + 1);
    length = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()),
                                       VOLUME_NAME_DOS);
  }
  // Read before CloseHandle can change it. The other code covers a path that outgrew the buffer
  // between the two calls.
  const DWORD error = length == 0 ? GetLastError() : ERROR_INSUFFICIENT_BUFFER;
  CloseHandle(handle);
  if (length == 0 || length >= final.size()) {
    ThrowSystemError(operation, shownPath, error);
  }
  final.resize(length);
  return final;
}

bool ResolvesElsewhere(const std::wstring& folderFinal, const std::wstring& path,
                       std::wstring_view name, const std::string& operation,
                       const std::string& shownPath) {
  if (folderFinal.empty()) {
    return false;
  }
  const std::wstring final = FinalPath(path, operation, shownPath);
  if (final.empty()) {
    return false;
  }
  std::wstring expected = folderFinal;
  // A drive's root already ends in a separator, and a second one would make the comparison fail.
  if (!IsSeparator(expected.back())) {
    expected += L'\\';
  }
  expected.append(name);
  return !SameIgnoringCase(final, expected);
}

bool ResolvesElsewhere(const std::wstring& path, const std::string& operation,
                       const std::string& shownPath) {
  std::size_t end = path.size();
  // For "C:\a\b\" end becomes 6 and cut 5: the folder is "C:\a\" and the name "b".
  while (end > 0 && IsSeparator(path[end - 1])) {
    --end;
  }
  std::size_t cut = end;
  while (cut > 0 && !IsSeparator(path[cut - 1]) && path[cut - 1] != L':') {
    --cut;
  }
  // A root such as "C:\" or an empty path has no last name to compare.
  if (cut == end) {
    return false;
  }
  // A bare name lies in the current folder; "C:x" gives "C:", the current folder of that drive.
  const std::wstring folder = cut == 0 ? std::wstring(L".") : path.substr(0, cut);
  return ResolvesElsewhere(FinalPath(folder, operation, shownPath), path.substr(0, end),
                           std::wstring_view(path).substr(cut, end - cut), operation, shownPath);
}

}  // namespace hb
