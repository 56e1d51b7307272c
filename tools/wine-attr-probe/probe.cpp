// wine-attr-probe: a small Windows program that writes and reads DOS attributes through the
// Win32 API, so the POSIX backend can be checked against what Wine really stores and reports.
// Names are in the ANSI code page; Wine takes its arguments from UTF-8, and the probe prints
// names as their ANSI bytes.
//
//   probe make FOLDER            writes the fixed tree below (FOLDER must exist)
//   probe attrs PATH...          prints "0xATTRS PATH" per path ("missing PATH" when absent)
//   probe list FOLDER PATTERN... prints "pattern PATTERN", then "0xATTRS NAME" per entry in the
//                                order Windows lists them, for each pattern
//   probe set HEX PATH...        sets the attributes of each PATH
//   probe delete PATH            deletes PATH and prints "deleted" or "refused ERROR"
//
// Exit status 0 on success, 1 with a message on stderr when a step fails.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool failed = false;

void Report(const char* what, const std::string& path) {
  std::fprintf(stderr, "%s %s: error %lu\n", what, path.c_str(), GetLastError());
  failed = true;
}

void MakeFolder(const std::string& path, DWORD attributes) {
  if (!CreateDirectoryA(path.c_str(), nullptr)) {
    Report("create folder", path);
    return;
  }
  if (attributes != 0 && !SetFileAttributesA(path.c_str(), attributes)) {
    Report("set attributes", path);
  }
}

void MakeFile(const std::string& path, DWORD createAttributes, DWORD setAttributes) {
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                  createAttributes == 0 ? FILE_ATTRIBUTE_NORMAL : createAttributes, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Report("create file", path);
    return;
  }
  DWORD written = 0;
  WriteFile(file, path.data(), static_cast<DWORD>(path.size()), &written, nullptr);
  CloseHandle(file);
  if (setAttributes != 0 && !SetFileAttributesA(path.c_str(), setAttributes)) {
    Report("set attributes", path);
  }
}

// Sets `first`, then back to normal: what "set to normal" leaves behind.
void MakeFileThenNormal(const std::string& path, DWORD first) {
  MakeFile(path, 0, first);
  if (!SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL)) {
    Report("set normal", path);
  }
}

void MakeTree(const std::string& root) {
  const std::string aircraft = root + "\\Aircraft";
  const std::string c172 = aircraft + "\\C172";
  MakeFolder(aircraft, 0);
  MakeFolder(c172, 0);
  MakeFolder(c172 + "\\Panel", 0);
  MakeFile(c172 + "\\Panel\\PANEL.CFG", 0, 0);
  MakeFile(c172 + "\\Aircraft.CFG", 0, 0);
  MakeFile(c172 + "\\Hidden.txt", 0, FILE_ATTRIBUTE_HIDDEN);
  MakeFile(c172 + "\\System.gau", 0, FILE_ATTRIBUTE_SYSTEM);
  MakeFile(c172 + "\\Both.dat", 0, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  MakeFile(c172 + "\\ReadOnly.cfg", 0, FILE_ATTRIBUTE_READONLY);
  MakeFile(c172 + "\\AllThree.txt", 0,
           FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  MakeFile(c172 + "\\CreatedHidden.txt", FILE_ATTRIBUTE_HIDDEN, 0);
  MakeFile(c172 + "\\.dotfile", 0, 0);
  MakeFile(c172 + "\\.dothidden", 0, FILE_ATTRIBUTE_HIDDEN);
  MakeFileThenNormal(c172 + "\\.dotnormal", FILE_ATTRIBUTE_ARCHIVE);
  MakeFileThenNormal(c172 + "\\WasHidden.txt", FILE_ATTRIBUTE_HIDDEN);
  MakeFileThenNormal(c172 + "\\WasSystem.txt", FILE_ATTRIBUTE_SYSTEM);
  MakeFileThenNormal(c172 + "\\WasReadOnly.txt", FILE_ATTRIBUTE_READONLY);
  MakeFolder(aircraft + "\\HiddenDir", FILE_ATTRIBUTE_HIDDEN);
  MakeFolder(aircraft + "\\SystemDir", FILE_ATTRIBUTE_SYSTEM);
  MakeFolder(aircraft + "\\ReadOnlyDir", FILE_ATTRIBUTE_READONLY);
  MakeFolder(aircraft + "\\.dotdir", 0);
  // Names beyond ASCII, in Windows-1252: "Caravan_été", "Texture.été", "Š.bmp", "€uro.txt".
  // Byte order and NTFS order differ for Š and é, and for ÿ and Ÿ.
  const std::string caravan = aircraft + "\\Caravan_\xE9t\xE9";
  MakeFolder(caravan, 0);
  MakeFile(caravan + "\\Aircraft.cfg", 0, 0);
  MakeFolder(caravan + "\\Texture.\xE9t\xE9", 0);
  MakeFile(caravan + "\\Texture.\xE9t\xE9\\\x8A.bmp", 0, 0);
  MakeFile(caravan + "\\\x80uro.txt", 0, FILE_ATTRIBUTE_HIDDEN);
  MakeFile(caravan + "\\\xE9.txt", 0, 0);
  MakeFile(caravan + "\\\x8A.txt", 0, FILE_ATTRIBUTE_READONLY);
  MakeFile(caravan + "\\\xFFx.txt", 0, 0);
  MakeFile(caravan + "\\\x9Fy.txt", 0, 0);
}

void PrintAttributes(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    std::printf("missing %s\n", path.c_str());
  } else {
    std::printf("0x%lx %s\n", attributes, path.c_str());
  }
}

void List(const std::string& folder, const std::string& pattern) {
  std::printf("pattern %s\n", pattern.c_str());
  WIN32_FIND_DATAA data;
  const std::string query = folder + "\\" + pattern;
  HANDLE find = FindFirstFileA(query.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND) {
      Report("list", query);
    }
    return;
  }
  do {
    std::printf("0x%lx %s\n", data.dwFileAttributes, data.cFileName);
  } while (FindNextFileA(find, &data));
  FindClose(find);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make" && argc == 3) {
    MakeTree(argv[2]);
  } else if (mode == "attrs") {
    for (int i = 2; i < argc; ++i) {
      PrintAttributes(argv[i]);
    }
  } else if (mode == "list" && argc >= 4) {
    for (int i = 3; i < argc; ++i) {
      List(argv[2], argv[i]);
    }
  } else if (mode == "set" && argc >= 4) {
    const DWORD attributes = static_cast<DWORD>(std::strtoul(argv[2], nullptr, 16));
    for (int i = 3; i < argc; ++i) {
      if (!SetFileAttributesA(argv[i], attributes)) {
        Report("set attributes", argv[i]);
      }
    }
  } else if (mode == "delete" && argc == 3) {
    if (DeleteFileA(argv[2])) {
      std::printf("deleted\n");
    } else {
      std::printf("refused %lu\n", GetLastError());
    }
  } else {
    std::fprintf(stderr, "usage: probe make|attrs|list|set|delete ...\n");
    return 2;
  }
  std::fflush(stdout);
  return failed ? 1 : 0;
}
