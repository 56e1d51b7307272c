// SelectionController: the load, the commands, the hold-off and the close that waits.
#include "controller/selection_controller.h"

#include "app/guarded_command.h"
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

void SelectionController::Load() {
  RunCommand([this] {
    OfferRecovery(fs_, folders_, frontend_);
    BuildInventory(fs_, folders_, inventory_, frontend_);
    TellUnread();
    OfferUnusedGaugeSweep(fs_, folders_, inventory_, frontend_);
  });
}

void SelectionController::Remove(std::optional<std::size_t> line) {
  RunCommand([this, line] {
    if (!line) {
      frontend_.Inform(forms::kNothingSelected);
      return;
    }
    RemoveSelectedAircraft(fs_, folders_, inventory_, line, frontend_);
  });
}

void SelectionController::Restore(const std::string& id) {
  RunCommand([this, &id] { RestoreRemoval(fs_, folders_, inventory_, id, true, frontend_); });
}

void SelectionController::EmptyTempFolder() {
  RunCommand([this] {
    hb::EmptyTempFolder(fs_, folders_, frontend_,
                        [this] { return RecordsGoingWithTemp(fs_, folders_); });
  });
}

void SelectionController::EmptyUnusedGaugesFolder() {
  RunCommand([this] { hb::EmptyUnusedGaugesFolder(fs_, folders_, frontend_); });
}

bool SelectionController::RequestClose() {
  if (busy_) {
    closePending_ = true;
    return false;
  }
  return true;
}

std::string SelectionController::PlaceOf(std::size_t line) const {
  const std::vector<std::size_t>& rows = inventory_.ListRows();
  if (line >= rows.size()) {
    return {};
  }
  return VariantTip(fs_, folders_, inventory_.AircraftTable()[rows[line]]);
}

void SelectionController::TellUnread() {
  if (inventory_.Clears() == toldClears_) {
    return;
  }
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
  RunGuarded(frontend_, work);
  TellUnread();
  view_.DrawPending();
  view_.SetCommandsEnabled(true);
  busy_ = false;
  if (closePending_) {
    closePending_ = false;
    view_.CloseWindow();
  }
}

}  // namespace hb
