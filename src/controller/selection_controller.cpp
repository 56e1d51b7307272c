// SelectionController: the load, the commands, the hold-off and the close that waits.
#include "controller/selection_controller.h"

#include <algorithm>

#include "app/guarded_command.h"
#include "check/hangar_check.h"
#include "forms/program_forms.h"
#include "inventory/build_inventory.h"
#include "records/record_store.h"
#include "records/remove_selected_aircraft.h"
#include "records/restore_removal.h"
#include "removal/empty_working_folders.h"
#include "removal/unread_entries.h"
#include "removal/unused_gauge_sweep.h"
#include "removal/variant_place.h"

namespace hb {

SelectionController::SelectionController(FileSystem& fs, const ProgramFolders& folders,
                                         Frontend& frontend, SelectionView& view)
    : fs_(fs), folders_(folders), frontend_(frontend), view_(view) {
  // The rebuild after a removal reads again only what changed since the build.
  inventory_.KeepSources(true);
}

// The steps depend on their order: recovery settles what is on disk before the build reads it, and
// TellUnread speaks before the sweep makes its offer. RunCommand calls TellUnread again at the
// end, which stays silent unless Clears has changed since.
void SelectionController::Load() {
  RunCommand([this] {
    OfferRecovery(fs_, folders_, frontend_);
    BuildInventory(fs_, folders_, inventory_, frontend_);
    TellUnread();
    OfferUnusedGaugeSweep(fs_, folders_, inventory_, frontend_);
  });
}

void SelectionController::Remove(const std::vector<std::size_t>& lines) {
  RunCommand([this, lines] {
    if (lines.empty()) {
      frontend_.Inform(forms::kNothingSelected);
      return;
    }
    RemoveSelectedAircraft(fs_, folders_, inventory_, lines, frontend_);
  });
}

// No line becomes an empty vector, so the notice for an empty selection comes from the other
// overload alone.
void SelectionController::Remove(std::optional<std::size_t> line) {
  Remove(line ? std::vector<std::size_t>{*line} : std::vector<std::size_t>());
}

void SelectionController::Restore(const std::string& id) {
  // Capturing id by reference holds because RunCommand runs the work before it returns and does
  // not keep it.
  RunCommand([this, &id] { RestoreRemoval(fs_, folders_, inventory_, id, true, frontend_); });
}

void SelectionController::EmptyTempFolder() {
  RunCommand([this] {
    // The hb:: is needed: inside the class the plain name finds this member and not the free
    // function.
    hb::EmptyTempFolder(fs_, folders_, frontend_,
                        [this] { return RecordsGoingWithTemp(fs_, folders_); });
  });
}

void SelectionController::EmptyUnusedGaugesFolder() {
  RunCommand([this] { hb::EmptyUnusedGaugesFolder(fs_, folders_, frontend_); });
}

void SelectionController::SortBySpaceFreed(bool sorted) {
  // Tested here as well as in RunCommand: otherwise the flag would change although the request is
  // ignored, and the ApplyOrder of the running command would pick it up.
  if (busy_) {
    return;
  }
  sortBySpaceFreed_ = sorted;
  // Empty work is enough, since RunCommand calls ApplyOrder after whatever work it is given.
  RunCommand([] {});
}

void SelectionController::ApplyOrder() {
  // TitleList::Clear drops the keys, so a list made again counts as unordered and is sorted anew
  // while sorting is on. When the list and the inventory differ in length, keys worked out per
  // inventory line would not fit the list's lines, so the order is left alone.
  if (sortBySpaceFreed_ == list_.Ordered() || list_.LineCount() != inventory_.ListRows().size()) {
    return;
  }
  if (!sortBySpaceFreed_) {
    view_.ReorderList([this] { list_.SetOrder(std::nullopt); });
    return;
  }
  frontend_.ShowProgress();
  frontend_.SetStatus(forms::kSortingBySpaceFreed);
  std::vector<std::uint64_t> bytes;
  for (const FreedSpace& freed : SpaceFreedByLine(fs_, folders_, inventory_)) {
    bytes.push_back(freed.bytes);
  }
  frontend_.CloseProgress();
  // The view has to run this before ReorderList returns, because bytes is a local that the lambda
  // holds by reference.
  view_.ReorderList([this, &bytes] { list_.SetOrder(std::move(bytes)); });
}

bool SelectionController::RequestClose() {
  if (busy_) {
    // Remembered for RunCommand, which calls CloseWindow as its last step; busy_ is false by then,
    // so a RequestClose made from there gets true.
    closePending_ = true;
    return false;
  }
  return true;
}

std::string SelectionController::PlaceOf(std::size_t line) const {
  const AircraftEntry* entry = EntryOf(line);
  return entry != nullptr ? VariantTip(fs_, folders_, *entry) : std::string();
}

const AircraftEntry* SelectionController::EntryOf(std::size_t line) const {
  const std::vector<std::size_t>& rows = inventory_.ListRows();
  return line < rows.size() ? &inventory_.AircraftTable()[rows[line]] : nullptr;
}

void SelectionController::CheckHangar() {
  RunCommand([this] {
    frontend_.ShowProgress();
    frontend_.SetStatus(forms::kCheckStatus);
    findings_ = hb::CheckHangar(fs_, folders_, inventory_);
    checked_ = true;
    // Finding rows are indexes into the table of this build, so the count is stored with them to
    // tell later whether they still apply.
    checkedClears_ = inventory_.Clears();
    frontend_.CloseProgress();
    MessageDetail detail;
    for (const Finding& finding : findings_) {
      detail.lines.push_back(finding.row ? inventory_.AircraftTable()[*finding.row].Title + ": " +
                                               finding.text
                                         : finding.text);
    }
    // The notice gives two figures: two findings on row 5 and one without a row make three
    // findings but one variant.
    const std::vector<bool> hasFindings = RowsWithFindings();
    const auto variants =
        static_cast<std::size_t>(std::count(hasFindings.begin(), hasFindings.end(), true));
    frontend_.Inform(forms::CheckNotice(findings_.size(), variants), detail);
  });
}

bool SelectionController::FindingsAreCurrent() const {
  // checked_ is tested too, as checkedClears_ starts at 0 and could equal Clears before a check
  // has run.
  return checked_ && checkedClears_ == inventory_.Clears();
}

void SelectionController::ShowOnlyFindings(bool only) {
  if (!only) {
    list_.SetMarkedOnly(std::nullopt);
    return;
  }
  const std::vector<std::size_t>& rows = inventory_.ListRows();
  // Marks go by list line and findings by table row, hence the step through rows[line]. With stale
  // findings the marks all stay false, so no line shows rather than the wrong ones.
  std::vector<bool> marked(rows.size(), false);
  if (FindingsAreCurrent()) {
    const std::vector<bool> hasFindings = RowsWithFindings();
    for (std::size_t line = 0; line < rows.size(); ++line) {
      marked[line] = hasFindings[rows[line]];
    }
  }
  list_.SetMarkedOnly(std::move(marked));
}

// Holds only while findings_ belong to the present build, as an older row could lie past the end
// of the vector. The callers see to that: one has just run the check, the other asks
// FindingsAreCurrent first.
std::vector<bool> SelectionController::RowsWithFindings() const {
  std::vector<bool> has(inventory_.AircraftCount(), false);
  for (const Finding& finding : findings_) {
    if (finding.row) {
      has[*finding.row] = true;
    }
  }
  return has;
}

void SelectionController::ForgetOldStatuses() const {
  // The size is compared as well, because statuses_ starts empty while statusClears_ starts at 0;
  // StatusOf indexes statuses_ by line right after this call.
  if (statusClears_ != inventory_.Clears() || statuses_.size() != inventory_.ListRows().size()) {
    statusClears_ = inventory_.Clears();
    statuses_.assign(inventory_.ListRows().size(), std::nullopt);
    sizes_.reset();
  }
}

std::string SelectionController::StatusOf(std::size_t line) const {
  // Asked while a build fills the tables, a plan would see half of them.
  if (busy_ || line >= inventory_.ListRows().size()) {
    return {};
  }
  ForgetOldStatuses();
  std::optional<std::string>& status = statuses_[line];
  // No value means not asked yet, while an empty text is a kept answer, so a line that frees
  // nothing to tell of is not worked out again at each tooltip.
  if (!status) {
    if (!sizes_) {
      sizes_ = std::make_unique<LineSizes>(fs_, folders_, inventory_);
    }
    const std::optional<FreedSpace> freed = sizes_->Of(line);
    status = freed ? FreedSpaceText(*freed) : std::string();
  }
  return *status;
}

std::string SelectionController::ToolTipOf(std::size_t line) const {
  std::string tip = PlaceOf(line);
  if (tip.empty()) {
    return tip;
  }
  if (const std::string status = StatusOf(line); !status.empty()) {
    tip += "\n" + status;
  }
  if (FindingsAreCurrent()) {
    // The index is in range: PlaceOf is empty off the lines, and that case has returned above.
    const std::size_t row = inventory_.ListRows()[line];
    for (const Finding& finding : findings_) {
      if (finding.row == row) {
        tip += "\n" + finding.text;
      }
    }
  }
  return tip;
}

void SelectionController::TellUnread() {
  if (inventory_.Clears() == toldClears_) {
    return;
  }
  // Noted before the box opens, so a further call for the same build says nothing.
  toldClears_ = inventory_.Clears();
  if (const std::string notice = UnreadNotice(inventory_); !notice.empty()) {
    frontend_.Inform(notice, UnreadableDetail(inventory_));
  }
}

void SelectionController::RunCommand(const std::function<void()>& work) {
  if (busy_) {
    return;
  }
  busy_ = true;
  view_.SetCommandsEnabled(false);
  RunGuarded(frontend_, [this, &work] {
    work();
    // Inside the guard with the work, since sorting works out sizes through the file system and
    // can fail as the work can.
    ApplyOrder();
  });
  TellUnread();
  view_.DrawPending();
  view_.SetCommandsEnabled(true);
  // Cleared only after the notice and the drawing, so a command that arrives during them is still
  // ignored and a close is still held off. It must be cleared before CloseWindow, or RequestClose
  // would refuse again.
  busy_ = false;
  if (closePending_) {
    closePending_ = false;
    view_.CloseWindow();
  }
}

}  // namespace hb
