// SelectionController: what the selection window does, behind both window sets. It owns the
// inventory and the aircraft list; it runs the load (the offer to settle a removal cut short,
// then the build) and the commands, one at a time, and holds a close off until the one running
// has ended. The windows draw, and forward their events here.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frontend.h"
#include "app/program_folders.h"
#include "check/finding.h"
#include "controller/title_list.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"
#include "removal/variant_sizes.h"

namespace hb {

// What the controller asks of the window it sits behind.
class SelectionView {
 public:
  virtual ~SelectionView() = default;
  // False while a command runs: the inventory walk lets events through once per folder, and a
  // command on half-built tables would act on the wrong rows.
  virtual void SetCommandsEnabled(bool enabled) = 0;
  // Draws what the frontend was told and has not drawn yet, such as the lines a command
  // appended without closing a progress window.
  virtual void DrawPending() = 0;
  // Closes the window; asked for once a command has ended that a close waited for.
  virtual void CloseWindow() = 0;
  // Runs `reorder`, which moves the list's rows (TitleList::SetOrder); the window redraws them
  // after it and keeps the selected line selected.
  virtual void ReorderList(const std::function<void()>& reorder) { reorder(); }
};

class SelectionController {
 public:
  SelectionController(FileSystem& fs, const ProgramFolders& folders, Frontend& frontend,
                      SelectionView& view);

  const Inventory& inventory() const { return inventory_; }
  // The list the frontend's titles go to, and the filter on it.
  TitleList& list() { return list_; }
  const TitleList& list() const { return list_; }
  // True while a command (or the load) runs; every other command is ignored meanwhile.
  bool Busy() const { return busy_; }

  // The window's Load event: a removal cut short is dealt with before the list shows what it
  // left, then the inventory is built.
  void Load();
  // Removes the variants on list lines `lines` (in any order) at once; with none, says that
  // none is selected.
  void Remove(const std::vector<std::size_t>& lines);
  // Removes the variant on list line `line`; without a line, says that none is selected.
  void Remove(std::optional<std::size_t> line);
  void Restore(const std::string& id);
  void EmptyTempFolder();
  void EmptyUnusedGaugesFolder();
  // Shows the list in order of the space each removal frees, the largest first, or in the
  // classic list order again; kept for the lists that later builds make. The figures are
  // worked out as a command, with the progress window up, on the worker threads.
  void SortBySpaceFreed(bool sorted);
  bool SortedBySpaceFreed() const { return sortBySpaceFreed_; }

  // Whether the window may close now. While a command runs it may not: it closes once that
  // command has ended.
  bool RequestClose();

  // Where the variant on list line `line` is written (its tooltip); empty off the lines.
  std::string PlaceOf(std::size_t line) const;
  // The variant on list line `line`; null off the lines.
  const AircraftEntry* EntryOf(std::size_t line) const;

  // Runs the hangar check inside the progress window, then says what it found in a box, each
  // finding behind "Show Details...".
  void CheckHangar();
  // Whether the last check is of the inventory as it stands: a rebuild makes it stale.
  bool FindingsAreCurrent() const;
  // Narrows the list, the text filter still applying, to the lines whose variants the last
  // check found something in; false shows them all again. The window redraws its rows after.
  // A rebuild of the list shows every line again.
  void ShowOnlyFindings(bool only);
  bool ShowsOnlyFindings() const { return list_.ShowsMarkedOnly(); }
  // What removing the variant on list line `line` frees, "Removing frees 43.2 MB (212 files)",
  // worked out the first time a line is asked and kept until the next build; empty off the
  // lines and for a variant whose removal cannot go ahead, which says why when it is asked.
  std::string StatusOf(std::size_t line) const;
  // The tooltip of list line `line`: PlaceOf, then StatusOf on a line of its own when there is
  // one, then each finding of its variant on a line of its own while the check is current.
  std::string ToolTipOf(std::size_t line) const;

 private:
  void RunCommand(const std::function<void()>& work);
  // After a build: what it could not read, said once, with the list behind "Show Details...".
  void TellUnread();
  // For each AircraftTable row, whether the last check found something in it.
  std::vector<bool> RowsWithFindings() const;
  // Orders a list that is not in the order asked for, after a build made it again.
  void ApplyOrder();
  // Forgets the statuses kept for a build that is gone.
  void ForgetOldStatuses() const;

  FileSystem& fs_;
  const ProgramFolders& folders_;
  Frontend& frontend_;
  SelectionView& view_;
  Inventory inventory_;
  TitleList list_;
  bool busy_ = false;
  bool closePending_ = false;
  bool sortBySpaceFreed_ = false;
  std::size_t toldClears_ = 0;  // the inventory's Clears when TellUnread last looked
  std::vector<Finding> findings_;
  std::size_t checkedClears_ = 0;  // the inventory's Clears when the check ran
  bool checked_ = false;
  // StatusOf of each line asked since the build whose Clears is statusClears_.
  mutable std::vector<std::optional<std::string>> statuses_;
  mutable std::unique_ptr<LineSizes> sizes_;
  mutable std::size_t statusClears_ = 0;
};

}  // namespace hb
