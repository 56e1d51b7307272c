// StepConflicts, SettleSteps, UndoSteps and the section added back to a file.
#include "records/record_steps.h"

#include <algorithm>
#include <utility>

#include "platform/byte_text.h"
#include "platform/code_page.h"
#include "platform/file_system_error.h"
#include "records/cfg_text.h"
#include "records/file_mark.h"
#include "simcfg/fltsim_renumber.h"
#include "simcfg/section_cut.h"
#include "simcfg/text_encoding.h"

namespace hb {

namespace {

// The aircraft section numbers `text` holds: the next one to give.
int NextSectionNumber(const std::string& text) {
  // The result is one above the highest number found, not the first gap: a text with sections 0
  // and 2 gives 3, and one with none gives 0.
  constexpr std::string_view kHeader = "[fltsim.";
  int next = 0;
  for (std::size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
    if (!EqualsNoCase(std::string_view(text).substr(at, kHeader.size()), kHeader)) {
      continue;
    }
    std::size_t p = at + kHeader.size();
    int n = 0;
    bool digits = false;
    // The bound keeps n from overflowing. A longer run of digits stops the loop early, so the next
    // character is a digit instead of ']' and that header is not counted.
    while (p < text.size() && text[p] >= '0' && text[p] <= '9' && n < 100000) {
      n = n * 10 + (text[p++] - '0');
      digits = true;
    }
    if (digits && p < text.size() && text[p] == ']' && n + 1 > next) {
      next = n + 1;
    }
  }
  return next;
}

void AddConflict(std::vector<std::string>& conflicts, const FileSystemError& error) {
  conflicts.push_back(error.path() + " cannot be read: " + error.reason());
}

// Fixes each write-cfg step that adds sections when the file has changed: the file's text with
// the sections `sectionsOf` gives for it added.
template <typename SectionsOf>
void FixCfgStepsWith(FileSystem& fs, std::vector<RecordStep>& steps, SectionsOf&& sectionsOf) {
  for (RecordStep& step : steps) {
    if (step.kind != StepKind::kWriteCfg || !step.appendOnChange) {
      continue;
    }
    // Cleared whether or not the file has changed, so a second call passes over this step and
    // cannot add the sections twice.
    step.appendOnChange = false;
    const std::optional<FileDigest> current = CurrentDigest(fs, step.to);
    // A missing file is left alone here and shows up as a conflict in StepConflicts. A file that
    // still equals `before` or `after` needs no new text, since the step as recorded already fits
    // it.
    if (current && !SameText(current, step.before) && !SameText(current, step.after)) {
      // Held until the record of the restore keeps them (KeepTexts).
      std::string bytes = fs.ReadFile(step.to);
      std::optional<std::string> added;
      for (const std::string& section : sectionsOf(step.to)) {
        // Each section is added to the result of the one before, so the numbers run on: with 4 as
        // the highest in the file, two sections become 5 and 6.
        added = WithSectionAdded(added ? *added : bytes, section);
      }
      // `after` is set first because `before` then takes the bytes by move. With no sections to
      // add both hold the same text, and the file keeps its present content.
      step.after = InlineText(added ? std::move(*added) : bytes);
      step.before = InlineText(std::move(bytes));
    }
  }
}

}  // namespace

std::vector<std::string> StepConflicts(FileSystem& fs, const RecordStep& step) {
  std::vector<std::string> conflicts;
  try {
    switch (step.kind) {
      case StepKind::kBackUp:
      case StepKind::kCopy:
      case StepKind::kMove: {
        const std::optional<FileMark> from = MarkOf(fs, step.from, step);
        const std::optional<FileMark> to = MarkOf(fs, step.to, step);
        // Without recorded bytes the source as it stands now is the measure. If the source is
        // missing as well, nothing can vouch for a file at step.to, and its presence is a
        // conflict.
        const std::optional<FileMark> expected = step.BytesKnown() ? RecordedMark(step) : from;
        // A target that already holds the right bytes is no conflict, so a step stopped after its
        // copy was made can be carried out again.
        if (to && (!expected || !SharedMark(fs, step, *to, *expected))) {
          conflicts.push_back(step.to + " exists with other bytes");
        }
        // Can differ only when the record knows the bytes, as `expected` is otherwise `from`
        // itself. A missing source is accepted while the target stands, which is how a finished
        // move looks.
        if (from && from != expected) {
          conflicts.push_back(step.from + (step.modified ? " has changed: its size or time of last "
                                                           "change is not the recorded one"
                                                         : " has changed: its SHA-256 is not the "
                                                           "recorded one"));
        }
        if (!from && !to) {
          conflicts.push_back(step.from + " is missing");
        }
        break;
      }
      case StepKind::kDelete: {
        const std::optional<FileMark> to = MarkOf(fs, step.to, step);
        // A file already gone passes, since the deletion has nothing left to do.
        if (to && *to != RecordedMark(step)) {
          conflicts.push_back(step.to + " has changed since it was put back");
        }
        // For a deletion step.from names the copy that stays. It must still hold the recorded
        // bytes, or deleting step.to could lose the last good copy.
        if (to && MarkOf(fs, step.from, step) != RecordedMark(step)) {
          conflicts.push_back(step.from + ", its copy, is missing or has changed");
        }
        break;
      }
      case StepKind::kCreateFolder:
        if (fs.Exists(step.to) && !(fs.GetAttributes(step.to) & kAttrDirectory)) {
          conflicts.push_back(step.to + " exists as a file");
        }
        break;
      case StepKind::kRemoveFolder:
        break;
      case StepKind::kWriteCfg: {
        const std::optional<FileDigest> current = CurrentDigest(fs, step.to);
        // Either text will do: `before` means the write is still to come, `after` that it has
        // happened. Where `after` is nothing, a missing file counts as the finished state.
        if (!SameText(current, step.before) && !SameText(current, step.after)) {
          conflicts.push_back(step.to + (current ? " has changed since" : " is gone") +
                              ", so it cannot be put back as it was");
        }
        break;
      }
    }
  } catch (const FileSystemError& error) {
    AddConflict(conflicts, error);
  }
  return conflicts;
}

void SettleSteps(FileSystem& fs, std::vector<RecordStep>& steps) {
  for (RecordStep& step : steps) {
    if (step.done) {
      continue;
    }
    try {
      switch (step.kind) {
        case StepKind::kBackUp:
        case StepKind::kMove:
          // Source gone and target present is what a completed move leaves. With both present the
          // step stays open, as the target may be an unfinished copy.
          if (!fs.Exists(step.from) && fs.Exists(step.to)) {
            // The mark is taken from the target, the only file left, so that undoing this step
            // later has bytes to compare with.
            TakeMark(step, MarkOfFile(fs, step.to, step));
            step.done = true;
          }
          break;
        case StepKind::kCopy:
          // A copy leaves its source in place, so only the target's bytes can show that it
          // finished. Without recorded bytes the step stays open.
          if (step.BytesKnown() && MarkOf(fs, step.to, step) == RecordedMark(step)) {
            step.done = true;
          }
          break;
        case StepKind::kDelete:
        case StepKind::kRemoveFolder:
          step.done = !fs.Exists(step.to);
          break;
        case StepKind::kCreateFolder:
          step.done = fs.Exists(step.to);
          break;
        case StepKind::kWriteCfg:
          // When both texts are equal the file looks the same before and after the write, so the
          // disk proves nothing and the step is not marked.
          step.done = !SameText(step.before, step.after) &&
                      SameText(CurrentDigest(fs, step.to), step.after);
          break;
      }
    } catch (const FileSystemError&) {
      // Not known to be done: the mark stays as it is.
    }
  }
}

// Going backwards keeps each step's needs met: a removal that backed up a file and then removed
// its folder is undone by making the folder first and copying the file into it second. Steps not
// marked done are skipped, so SettleSteps has to run before this if the program stopped between a
// step and its mark.
std::vector<RecordStep> UndoSteps(const RemovalRecord& record) {
  std::vector<RecordStep> undo;
  for (auto it = record.steps.rbegin(); it != record.steps.rend(); ++it) {
    const RecordStep& step = *it;
    if (!step.done) {
      continue;
    }
    RecordStep back;
    back.size = step.size;
    back.sha256 = step.sha256;
    back.modified = step.modified;
    back.gauge = step.gauge;
    back.folderAttributes = step.folderAttributes;
    back.diskName = step.diskName;
    // Swapped for the kinds that carry a file back the way it came; the cases below set the ends
    // again where that does not hold.
    back.from = step.to;
    back.to = step.from;
    switch (step.kind) {
      case StepKind::kBackUp:
        // A backup made by moving the file goes back the same way: on one volume a rename, and
        // the restore's own undoing moves it to the backups again.
        back.kind = step.gauge || step.moved ? StepKind::kMove : StepKind::kCopy;
        break;
      case StepKind::kCopy:
        if (record.kind == RecordKind::kRemoval) {
          continue;  // a removal's own copy of aircraft.cfg: a backup, which stays
        }
        // The ends keep their order, because a deletion removes `to` and relies on `from` as the
        // copy that stays. Undoing a restore thus deletes the file put back and keeps its backup.
        back.kind = StepKind::kDelete;
        back.from = step.from;
        back.to = step.to;
        break;
      case StepKind::kDelete:
        // The deleted file is made again from the copy that stayed at `from`, so the ends are not
        // swapped here either.
        back.kind = StepKind::kCopy;
        back.from = step.from;
        back.to = step.to;
        break;
      case StepKind::kMove:
        back.kind = StepKind::kMove;
        break;
      case StepKind::kCreateFolder:
      case StepKind::kRemoveFolder:
        if (step.kind == StepKind::kCreateFolder && record.kind == RecordKind::kRemoval) {
          continue;  // a removal's backup folder, which stays with its backups
        }
        back.kind = step.kind == StepKind::kCreateFolder ? StepKind::kRemoveFolder
                                                         : StepKind::kCreateFolder;
        // Folder steps name their folder in `to` alone. The attributes and disk name copied above
        // go along for the folder that is made again.
        back.from.clear();
        back.to = step.to;
        break;
      case StepKind::kWriteCfg:
        back.kind = StepKind::kWriteCfg;
        back.from.clear();
        back.to = step.to;
        // The texts change places: a removal that deleted the file has no `after`, so its undoing
        // expects no file and writes the old text.
        back.before = step.after;
        back.after = step.before;
        // Only the undoing of a removal may add sections to a file changed since. Undoing any
        // other record leaves such a file as a conflict.
        back.appendOnChange = record.kind == RecordKind::kRemoval;
        break;
    }
    undo.push_back(std::move(back));
  }
  return undo;
}

std::vector<std::string> RemovedSections(const RemovalRecord& record, const std::string& cfgPath) {
  // A record without variants has one section, returned whatever `cfgPath` is.
  if (record.variants.empty()) {
    return {record.section};
  }
  std::vector<const RecordVariant*> removed;
  for (const RecordVariant& variant : record.variants) {
    // A variant with `restoredBy` set is back already, and adding its section again would put it
    // in the file twice. Paths are compared as exact text, so `cfgPath` must be spelled as the
    // record spells it.
    if (variant.cfgPath == cfgPath && variant.restoredBy.empty()) {
      removed.push_back(&variant);
    }
  }
  // Sorted by position because the sections are added at the end one by one, and so get rising
  // numbers in their old order. Equal positions keep the record's order.
  std::stable_sort(removed.begin(), removed.end(),
                   [](const RecordVariant* a, const RecordVariant* b) {
                     return a->sectionPosition < b->sectionPosition;
                   });
  std::vector<std::string> sections;
  for (const RecordVariant* variant : removed) {
    sections.push_back(variant->section);
  }
  return sections;
}

void FixCfgSteps(FileSystem& fs, std::vector<RecordStep>& steps, const std::string& section) {
  FixCfgStepsWith(fs, steps, [&](const std::string&) { return std::vector<std::string>{section}; });
}

void FixCfgSteps(FileSystem& fs, std::vector<RecordStep>& steps, const RemovalRecord& record) {
  FixCfgStepsWith(fs, steps,
                  [&](const std::string& cfgPath) { return RemovedSections(record, cfgPath); });
}

std::string WithSectionsCut(const std::string& bytes, const std::vector<std::string>& sections) {
  const unsigned codePage = AnsiCodePage();
  // Taken from the original bytes, as the decoded text no longer tells how it was stored and must
  // be encoded the same way again.
  const TextEncoding encoding = EncodingOf(bytes);
  std::optional<std::string> decoded = DecodeText(bytes, codePage);
  if (!decoded) {
    throw StepConflict{"aircraft.cfg cannot be read as text"};
  }
  std::string text = JoinedText(*decoded);
  for (const std::string& section : sections) {
    // One section that is not found stops the whole cut, so no partly cut text is returned.
    if (!CutSectionInPlace(text, section, 0)) {
      throw StepConflict{
          "the kept aircraft.cfg no longer holds the section of a variant removed "
          "with it"};
    }
  }
  // Done once after the last cut, so each section is looked for before any number in the text
  // changes.
  RenumberFltsimInPlace(text);
  std::optional<std::string> encoded = EncodeText(text, encoding, codePage);
  if (!encoded) {
    throw StepConflict{"aircraft.cfg cannot be written back in its own encoding"};
  }
  return std::move(*encoded);
}

std::string WithSectionAdded(const std::string& bytes, const std::string& section) {
  const unsigned codePage = AnsiCodePage();
  const TextEncoding encoding = EncodingOf(bytes);
  std::optional<std::string> decoded = DecodeText(bytes, codePage);
  if (!decoded) {
    throw StepConflict{"aircraft.cfg cannot be read as text"};
  }
  // The text grows into the new one in place: no third copy of a large file.
  std::string added = std::move(*decoded);
  const int next = NextSectionNumber(added);
  // The file's own line ends decide: one CRLF anywhere selects CRLF, and a file with only LF keeps
  // LF. A file without a line break follows the section. This governs just the breaks added here;
  // those inside the section stay as they are.
  const bool crlf =
      added.find("\r\n") != std::string::npos ||
      (added.find('\n') == std::string::npos && section.find("\r\n") != std::string::npos);
  const char* eol = crlf ? "\r\n" : "\n";
  // Without this break the new header would land on the end of the file's last line.
  if (!added.empty() && added.back() != '\n') {
    added += eol;
  }
  const std::size_t close = section.find(']');
  added += "[fltsim." + std::to_string(next) + "]";
  // The old header is dropped up to its first ']' and replaced by the new number: "[fltsim.1]"
  // becomes "[fltsim.3]" in a file whose highest is 2. A section without ']' is put whole after
  // the new header.
  added += close == std::string::npos ? section : section.substr(close + 1);
  if (added.back() != '\n') {
    added += eol;
  }
  std::optional<std::string> encoded = EncodeText(added, encoding, codePage);
  // Characters of the section that the file's encoding cannot hold can make this fail; throwing
  // keeps a damaged text from being returned.
  if (!encoded) {
    throw StepConflict{"aircraft.cfg cannot be written back in its own encoding"};
  }
  return std::move(*encoded);
}

}  // namespace hb
