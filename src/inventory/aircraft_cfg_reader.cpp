// ReadAircraftCfg and ParseAircraftCfgText.
#include <array>
#include <memory>

#include "inventory/cfg_readers.h"
#include "inventory/part_kind.h"
#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/path.h"
#include "platform/spent_pages.h"
#include "simcfg/aircraft_cfg_text.h"
#include "simcfg/cfg_value.h"
#include "simcfg/line_end_repair.h"
#include "simcfg/text_encoding.h"

namespace hb {

namespace {

// The keys a row takes, the title's first and then each named part's, in kNamedParts order.
constexpr std::array<std::string_view, 1 + kNamedParts.size()> RowKeys() {
  std::array<std::string_view, 1 + kNamedParts.size()> keys{};
  keys[0] = "title";
  for (std::size_t i = 0; i < kNamedParts.size(); ++i) {
    keys[i + 1] = kNamedParts[i].name;
  }
  return keys;
}

constexpr std::array<std::string_view, 1 + kNamedParts.size()> kRowKeys = RowKeys();

// The rows of `sections`, top to bottom. The sections are copied back to back into one buffer
// that the rows share, and their values read from that copy; with `spent`, each piece of the
// text they come from is given back once copied: a section may be most of a large file.
std::vector<AircraftEntry> RowsOf(const std::string& folder,
                                  const std::vector<std::string_view>& sections,
                                  SpentPages* spent) {
  std::size_t total = 0;
  for (const std::string_view section : sections) {
    total += section.size();
  }
  auto buffer = std::make_shared<std::string>();
  buffer->reserve(total);
  constexpr std::size_t kPiece = 1 << 20;
  for (const std::string_view section : sections) {
    for (std::size_t at = 0; at < section.size(); at += kPiece) {
      const std::string_view piece = section.substr(at, kPiece);
      buffer->append(piece);
      if (spent != nullptr) {
        spent->ReadUpTo(piece.data() + piece.size());
      }
    }
  }
  const std::shared_ptr<const std::string> shared = std::move(buffer);
  std::vector<AircraftEntry> rows;
  rows.reserve(sections.size());
  std::size_t at = 0;
  for (const std::string_view original : sections) {
    const std::string_view section = std::string_view(*shared).substr(at, original.size());
    at += original.size();
    AircraftEntry& row = rows.emplace_back();
    row.Folder = folder;
    std::array<std::string, kRowKeys.size()> values;
    GetCfgValues(section, kRowKeys, values);
    row.Title = std::move(values[0]);
    for (std::size_t i = 0; i < kNamedParts.size(); ++i) {
      row.*kNamedParts[i].value = std::move(values[i + 1]);
    }
    row.SectionText = SharedText(shared, section);
  }
  return rows;
}

}  // namespace

std::vector<AircraftEntry> ParseAircraftCfgText(const std::string& folder,
                                                std::string_view joinedText) {
  return RowsOf(folder, AircraftSections(joinedText), nullptr);
}

std::optional<std::vector<AircraftEntry>> AircraftRowsOfBytes(const std::string& folder,
                                                              std::string_view bytes) {
  if (EncodingOf(bytes) != TextEncoding::kCodePage || HasBareLf(bytes)) {
    return std::nullopt;
  }
  if (const std::optional<std::string_view> joinedPart = JoinedPart(bytes)) {
    return ParseAircraftCfgText(folder, *joinedPart);
  }
  return ParseAircraftCfgText(folder, JoinedText(bytes));
}

void AddAircraftRows(std::vector<AircraftEntry> rows, Inventory& inventory, Frontend& frontend) {
  for (AircraftEntry& row : rows) {
    if (inventory.AddAircraft(std::move(row))) {
      frontend.AppendTitle(inventory.AircraftTable().back().Title);
    }
  }
}

void ReadAircraftCfg(FileSystem& fs, const std::string& folder, const std::string& fileName,
                     Inventory& inventory, Frontend& frontend) {
  RepairedFile file;
  try {
    file = ReadWithLineEndRepair(fs, JoinPath(folder, fileName));
  } catch (const FileSystemError& error) {
    // Its variants are unknown, and so is what their sound.cfg files borrow: recorded, so that
    // nothing is decided on the guess that it holds none.
    inventory.AddUnreadable(error.path(), error.reason());
    return;
  }
  // A file whose repair could not be written is not read: the removal would later cut sections
  // out of a text that is not the one on disk.
  if (file.repairFailed) {
    return;
  }
  // A file whose lines end in CR LF is its own joined text, and is not copied to be read; the
  // text of one that is joined anew is let go at once.
  const std::optional<std::string_view> joinedPart = JoinedPart(file.bytes);
  std::string joined;
  if (!joinedPart) {
    joined = JoinedText(file.bytes);
    std::string().swap(file.bytes);
  }
  // What the rows keep is copied out of the file's text as that text is given back, so the two
  // are never both whole in memory.
  std::string& text = joinedPart ? file.bytes : joined;
  SpentPages spent(text);
  AddAircraftRows(RowsOf(folder, AircraftSections(joinedPart ? *joinedPart : joined), &spent),
                  inventory, frontend);
}

}  // namespace hb
