// hb-fs-probe: a fixed tree written through the native FileSystem, and a dump of what the native
// FileSystem sees in a tree. Built for Linux and for Windows from this one file, it lets the two
// backends read each other's trees (the Windows one under Wine, through drive Z:).
//
//   hb-fs-probe write ROOT   writes the tree below ROOT (which must exist)
//   hb-fs-probe dump ROOT    prints every listing, lookup and file of the tree below ROOT, with
//                            paths relative to ROOT written with "/"
//   hb-fs-probe remove-folder PATH
//   hb-fs-probe delete-file PATH
//                            removes a folder or a link to one, deletes a file or a link to one;
//                            prints "removed", or "refused: REASON" when the backend refuses
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/byte_text.h"
#include "platform/file_system.h"
#include "platform/file_system_error.h"
#include "platform/native_file_system.h"
#include "platform/path.h"

namespace {

using hb::FileSystem;
using hb::ListFilter;

std::string Native(const std::string& root, const std::string& relative) {
  std::string path = root;
  if (!relative.empty()) {
    path += hb::kSep;
    for (char c : relative) {
      path += c == '/' ? hb::kSep : c;
    }
  }
  return path;
}

struct FileSpec {
  const char* path;
  const char* bytes;
  std::uint32_t attributes;
};

const FileSpec kFiles[] = {
    {"Aircraft/C172/Aircraft.CFG", "[fltsim.0]\r\ntitle=C172\r\n", 0},
    {"Aircraft/C172/Panel/PANEL.CFG", "[Window00]\r\ngauge00=c172!asi\r\n", 0},
    {"Aircraft/C172/Hidden.txt", "h", hb::kAttrHidden},
    {"Aircraft/C172/System.gau", "s", hb::kAttrSystem},
    {"Aircraft/C172/Both.dat", "hs", hb::kAttrHidden | hb::kAttrSystem},
    {"Aircraft/C172/ReadOnly.cfg", "ro", hb::kAttrReadOnly},
    {"Aircraft/C172/WasHidden.txt", "wh", hb::kAttrHidden},
    {"Aircraft/C172/.dotfile", "dot", 0},
    {"Aircraft/C172/Rewritten.txt", "first", 0},
    {"Aircraft/Order/b", "", 0},
    {"Aircraft/Order/_x", "", 0},
    {"Aircraft/Order/a_b", "", 0},
    {"Aircraft/Order/aZb", "", 0},
    {"Aircraft/Order/a[b", "", 0},
    {"Aircraft/Order/A", "", 0},
    {"Aircraft/Order/~", "", 0},
    {"Gauges/c172.gau", "gauge", 0},
    // Names beyond ASCII, in Windows-1252 (the scripts run both sides in it): NTFS order puts é
    // before Š and ÿ before Ÿ, byte order the other way round.
    {"Aircraft/Caravan_\xE9t\xE9/Aircraft.cfg", "title=Caravan \xE9t\xE9 \x80", 0},
    {"Aircraft/Caravan_\xE9t\xE9/Texture.\xE9t\xE9/\x8A.bmp", "s", 0},
    {"Aircraft/Caravan_\xE9t\xE9/\x80uro.txt", "euro", hb::kAttrHidden},
    {"Aircraft/Order/\xE9", "", 0},
    {"Aircraft/Order/\x8A", "", 0},
    {"Aircraft/Order/\xFFx", "", 0},
    {"Aircraft/Order/\x9Fy", "", 0},
};

void Write(FileSystem& fs, const std::string& root) {
  fs.CreateFolders(Native(root, "Aircraft/C172/Panel"));
  fs.CreateFolders(Native(root, "Aircraft/Order"));
  fs.CreateFolders(Native(root, "Aircraft/Caravan_\xE9t\xE9/Texture.\xE9t\xE9"));
  fs.CreateFolder(Native(root, "Aircraft/HiddenDir"));
  fs.CreateFolder(Native(root, "Aircraft/SystemDir"));
  fs.CreateFolder(Native(root, "Gauges"));
  fs.CreateFolders(Native(root, "Aircraft/Lender Cub/panel"));
  fs.SetAttributes(Native(root, "Aircraft/HiddenDir"), hb::kAttrHidden);
  fs.SetAttributes(Native(root, "Aircraft/SystemDir"), hb::kAttrSystem);
  for (const FileSpec& file : kFiles) {
    fs.WriteFileAtomic(Native(root, file.path), file.bytes);
    if (file.attributes != 0) {
      fs.SetAttributes(Native(root, file.path), file.attributes);
    }
  }
  fs.SetAttributesNormal(Native(root, "Aircraft/C172/WasHidden.txt"));
  fs.WriteFileAtomic(Native(root, "Aircraft/C172/Rewritten.txt"), "second, longer");
  // Through lower-cased paths, as the program's readers reach files.
  fs.CopyFile(Native(root, "aircraft/c172/aircraft.cfg"), Native(root, "aircraft/c172/Copy.cfg"));
  fs.CopyFile(Native(root, "aircraft/c172/readonly.cfg"), Native(root, "Gauges/ReadOnlyCopy"));
  fs.CopyFile(Native(root, "AIRCRAFT/CARAVAN_\xC9T\xC9/aircraft.cfg"),
              Native(root, "aircraft/caravan_\xC9T\xC9/Copy \xE9.cfg"));
}

std::string Escaped(const std::string& bytes) {
  std::string out;
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// Attributes both backends agree on; archive and the rest are each system's own business.
std::uint32_t Shared(std::uint32_t attributes) {
  return attributes & (hb::kAttrReadOnly | hb::kAttrHidden | hb::kAttrSystem | hb::kAttrDirectory);
}

void DumpFolder(FileSystem& fs, const std::string& root, const std::string& relative) {
  const std::string folder = Native(root, relative);
  const std::string shown = relative.empty() ? "." : relative;
  const std::pair<ListFilter, const char*> filters[] = {
      {ListFilter::kPlain, "plain"},
      {ListFilter::kWithHidden, "hidden"},
      {ListFilter::kWithFolders, "folders"},
  };
  for (const auto& [filter, name] : filters) {
    for (const hb::DirEntry& entry : fs.List(folder, "*.*", filter)) {
      std::printf("list %s %s %s 0x%x%s\n", shown.c_str(), name, entry.name.c_str(),
                  static_cast<unsigned>(Shared(entry.attributes)), entry.isLink ? " link" : "");
    }
  }
  for (const hb::DirEntry& entry : fs.List(folder, "*.*", ListFilter::kWithHidden)) {
    const std::string path = hb::JoinPath(folder, entry.name);
    std::printf("file %s/%s 0x%x \"%s\"\n", shown.c_str(), entry.name.c_str(),
                static_cast<unsigned>(Shared(fs.GetAttributes(path))),
                Escaped(fs.ReadFile(path)).c_str());
  }
  for (const hb::DirEntry& entry : fs.List(folder, "*", ListFilter::kWithFolders)) {
    if (entry.name == "." || entry.name == ".." || entry.isLink ||
        (entry.attributes & hb::kAttrDirectory) == 0) {
      continue;
    }
    DumpFolder(fs, root, relative.empty() ? entry.name : relative + "/" + entry.name);
  }
}

void Dump(FileSystem& fs, const std::string& root) {
  DumpFolder(fs, root, "");
  // Names the listings never show (system files, hidden folders), found ignoring letter case.
  const char* const lookups[] = {
      "aircraft/c172/system.gau",
      "aircraft/c172/both.dat",
      "aircraft/hiddendir",
      "aircraft/systemdir",
      "aircraft/c172/panel",
      "aircraft/c172/panel/panel.cfg",
      "aircraft/c172/missing",
      "aircraft/link",
      "aircraft/c172/filelink.cfg",
      "aircraft/caravan_\xC9T\xC9/texture.\xC9T\xC9/\x9A.BMP",
      "aircraft/caravan_\xC9T\xC9/\x80URO.TXT",
      // Short names as Wine makes them: LEND~U4J is what Wine 8 reports for "Lender Cub".
      "aircraft/LEND~U4J",
      "aircraft/lend~u4j/panel",
      "aircraft/CARA~UDC/TEXT~SDM._T_",
      "aircraft/LENDER~1",
  };
  for (const char* relative : lookups) {
    const std::string path = Native(root, relative);
    const std::optional<std::string> file = fs.LookUp(path, false);
    const std::optional<std::string> any = fs.LookUp(path, true);
    std::printf("lookup %s file=%s any=%s", relative, file ? file->c_str() : "-",
                any ? any->c_str() : "-");
    if (fs.Exists(path)) {
      std::printf(" 0x%x%s", static_cast<unsigned>(Shared(fs.GetAttributes(path))),
                  fs.IsLink(path) ? " link" : "");
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "write" && mode != "dump" && mode != "remove-folder" && mode != "delete-file") {
    std::fprintf(stderr, "usage: hb-fs-probe write|dump ROOT, or remove-folder|delete-file PATH\n");
    return 2;
  }
  const std::unique_ptr<FileSystem> fs = hb::MakeNativeFileSystem();
  try {
    if (mode == "write") {
      Write(*fs, argv[2]);
    } else if (mode == "dump") {
      Dump(*fs, argv[2]);
    } else {
      try {
        if (mode == "remove-folder") {
          fs->RemoveFolder(argv[2]);
        } else {
          fs->DeleteFile(argv[2]);
        }
        std::printf("removed\n");
      } catch (const hb::FileSystemError& e) {
        std::printf("refused: %s\n", e.reason().c_str());
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hb-fs-probe: %s\n", e.what());
    return 1;
  }
  std::fflush(stdout);
  return 0;
}
