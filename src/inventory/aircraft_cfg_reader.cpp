// ReadAircraftCfg and ParseAircraftCfgText.
#include <array>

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

// The row of one section. With `spent`, the section is copied a piece at a time and each piece
// of the text it comes from is given back once copied: a section may be most of a large file.
AircraftEntry RowOf(const std::string& folder, std::string_view section, SpentPages* spent) {
  AircraftEntry row;
  row.Folder = folder;
  std::array<std::string, kRowKeys.size()> values;
  GetCfgValues(section, kRowKeys, values);
  row.Title = std::move(values[0]);
  for (std::size_t i = 0; i < kNamedParts.size(); ++i) {
    row.*kNamedParts[i].value = std::move(values[i + 1]);
  }
  if (spent == nullptr) {
    row.SectionText = section;
    return row;
  }
  constexpr std::size_t kPiece = 1 << 20;
  row.SectionText.reserve(section.size());
  for (std::size_t at = 0; at < section.size(); at += kPiece) {
    const std::string_view piece = section.substr(at, kPiece);
    row.SectionText.append(piece);
    spent->ReadUpTo(piece.data() + piece.size());
  }
  return row;
}

}  // namespace

std::vector<AircraftEntry> ParseAircraftCfgText(const std::string& folder,
                                                std::string_view joinedText) {
  std::vector<AircraftEntry> rows;
  for (const std::string_view section : AircraftSections(joinedText)) {
    rows.push_back(RowOf(folder, section, nullptr));
  }
  return rows;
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
  // Each row is added as soon as it is read, and what it was read from given back, so the
  // file's text and the rows' copies of it are never both whole in memory.
  std::string& text = joinedPart ? file.bytes : joined;
  SpentPages spent(text);
  for (const std::string_view section : AircraftSections(joinedPart ? *joinedPart : joined)) {
    if (inventory.AddAircraft(RowOf(folder, section, &spent))) {
      frontend.AppendTitle(inventory.AircraftTable().back().Title);
    }
  }
}

}  // namespace hb
