// The FileSystem methods that have a default made of the others.
#include "platform/file_system.h"

#include "platform/file_system_error.h"

namespace hb {

void FileSystem::CopyFileToNew(const std::string& from, const std::string& to) {
  if (Exists(to)) {
    throw FileSystemError("copy", to, kNameTaken);
  }
  CopyFile(from, to);
}

void FileSystem::CreateFoldersSpeltAs(const std::string& path, const std::string&) {
  CreateFolders(path);
}

std::string FileSystem::DiskNameOf(const std::string&) {
  return {};
}

void FileSystem::CreateFoldersNamed(const std::string& path, const std::string&) {
  CreateFolders(path);
}

}  // namespace hb
