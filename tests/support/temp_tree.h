// Temporary folders per test, and trees written from a compact description such as
// {{"Aircraft/C172/aircraft.cfg", "[fltsim.0]\r\ntitle=C172"}, {"Gauges/", ""}}.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace hb::test {

// A fresh, empty folder, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() joined with a relative path written with "/", in the platform's separators.
  std::string operator/(const std::string& relative) const;

 private:
  std::string path_;
};

using TreeFiles = std::vector<std::pair<std::string, std::string>>;

// Writes each file (an entry ending in "/" makes a folder), creating the folders above it.
void WriteTree(const std::string& root, const TreeFiles& files);
// Every file below `root`, by its relative path written with "/", with its bytes; folders
// appear as "name/" with empty content.
std::map<std::string, std::string> ReadTree(const std::string& root);
// `tree` without the removal records: each removal writes one, named by its time, beside its
// backups.
std::map<std::string, std::string> WithoutRecords(const std::map<std::string, std::string>& tree);
std::string ReadBytes(const std::string& path);
// Native path from a path written with "/".
std::string Native(const std::string& path);

}  // namespace hb::test
