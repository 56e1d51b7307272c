// CurrentDigest, SameText, TextBytes, KeepText, KeepTexts and UnusableText.
#include "records/cfg_text.h"

#include <utility>

#include "platform/file_system_error.h"
#include "records/step_conflict.h"

namespace hb {

namespace {

// Compares, stores and reads back texts of aircraft.cfg, each held either as bytes in memory or as
// a file with its recorded size and SHA-256. Comparisons go through digests, so both forms compare
// alike without loading a kept file. KeepTexts moves a record's texts from memory into files;
// TextBytes and UnusableText later hold those files against their digests.
FileDigest DigestOf(const CfgText& text) {
  return text.bytes ? DigestOfBytes(*text.bytes) : FileDigest{text.size, text.sha256};
}

// The name in a record's folder of its `n`-th kept text of `which` kind.
std::string TextFileName(const std::string& recordPath, const char* which, int n) {
  std::string base = recordPath;
  const std::string extension = ".json";
  if (base.size() > extension.size() &&
      base.compare(base.size() - extension.size(), extension.size(), extension) == 0) {
    base.resize(base.size() - extension.size());
  }
  // For r.json the first "before" text is r.before.cfg, the second r.before-2.cfg.
  return base + "." + which + (n == 1 ? "" : "-" + std::to_string(n)) + ".cfg";
}

}  // namespace

std::optional<FileDigest> CurrentDigest(FileSystem& fs, const std::string& path) {
  if (!fs.Exists(path)) {
    return std::nullopt;
  }
  return DigestOfFile(fs, path);
}

bool SameText(const std::optional<FileDigest>& current, const std::optional<CfgText>& text) {
  if (!current || !text) {
    // Two absent files count as the same; an absent and an empty one do not.
    return !current && !text;
  }
  return *current == DigestOf(*text);
}

bool SameText(const std::optional<CfgText>& a, const std::optional<CfgText>& b) {
  return SameText(a ? std::optional<FileDigest>(DigestOf(*a)) : std::nullopt, b);
}

std::string TextBytes(FileSystem& fs, const CfgText& text) {
  if (text.bytes) {
    return *text.bytes;
  }
  std::string bytes = fs.ReadFile(text.file);
  // Checked as it is read, so what is written is what was checked.
  if (DigestOfBytes(bytes) != DigestOf(text)) {
    throw StepConflict{text.file + " holds other bytes than the recorded text of aircraft.cfg"};
  }
  return bytes;
}

CfgText KeepText(FileSystem& fs, const std::string& path, const std::string& bytes) {
  const FileDigest digest = DigestOfBytes(bytes);
  // Should the write throw, the caller's text still has its bytes, as it is replaced only after
  // the return.
  fs.WriteFileAtomic(path, bytes);
  CfgText text;
  text.file = path;
  text.size = digest.size;
  text.sha256 = digest.sha256;
  return text;
}

void KeepTexts(FileSystem& fs, const std::string& recordPath, std::vector<RecordStep>& steps) {
  int n = 0;
  for (RecordStep& step : steps) {
    if (step.kind != StepKind::kWriteCfg) {
      continue;
    }
    // Counts each cfg step, even one with nothing to keep, so a number follows the step's place
    // and its before and after share it.
    ++n;
    for (auto [text, which] :
         {std::pair(&step.before, "before"), std::pair(&step.after, "after")}) {
      // A text already in a file is left alone, so a second call writes nothing for it.
      if (*text && (*text)->bytes) {
        *text = KeepText(fs, TextFileName(recordPath, which, n), *(*text)->bytes);
      }
    }
  }
}

std::string UnusableText(FileSystem& fs, const std::vector<RecordStep>& steps) {
  for (const RecordStep& step : steps) {
    // Only the text to be written matters here; one still in memory needs no file.
    if (step.kind != StepKind::kWriteCfg || !step.after || step.after->bytes) {
      continue;
    }
    const CfgText& text = *step.after;
    std::string why;
    try {
      if (!fs.Exists(text.file)) {
        why = "is missing";
      } else if (DigestOfFile(fs, text.file) != DigestOf(text)) {
        why = "holds other bytes than the record says (its size or SHA-256 differs)";
      }
    } catch (const FileSystemError& error) {
      why = "cannot be read: " + error.reason();
    }
    if (!why.empty()) {
      return "The copy " + text.file + " of the text the record writes into " + step.to + " " +
             why + ".";
    }
  }
  // Empty means that no problem was found; otherwise the first one is returned.
  return "";
}

}  // namespace hb
