// DigestOfFile and DigestOfBytes.
#include "platform/file_digest.h"

#include "platform/sha256.h"

namespace hb {

FileDigest DigestOfFile(FileSystem& fs, const std::string& path) {
  Sha256 hash;
  FileDigest digest;
  fs.ReadFileInPieces(path, [&](std::string_view piece) {
    hash.Update(piece);
    // Counted from the very pieces that are hashed, so size and hash describe the same bytes even
    // if the file changes during the read.
    digest.size += piece.size();
  });
  digest.sha256 = hash.HexDigest();
  return digest;
}

}  // namespace hb

namespace hb {

FileDigest DigestOfBytes(std::string_view bytes) {
  Sha256 hash;
  hash.Update(bytes);
  return {bytes.size(), hash.HexDigest()};
}

}  // namespace hb
