// RestoreWindow: the records' lines and the restore of the selected one.
#include "winui/restore_window.h"

#include "forms/program_forms.h"
#include "platform/file_system_error.h"
#include "records/record_store.h"
#include "winui/classic_font.h"

namespace hb::winui {

// Lists the restorable records in a list box and passes the id of the chosen one to the `restore`
// callback. Refresh fills the list box and `ids_` together, so a row number is also the index of
// its id. Button, double click and Enter all lead to RestoreSelected, which runs the callback and
// then refreshes the list.
RestoreWindow::RestoreWindow(FileSystem& fs, const ProgramFolders& folders, HWND owner,
                             std::function<void(const std::string&)> restore,
                             std::function<void()> closed)
    : FormWindow(forms::RestoreForm(), owner),
      fs_(fs),
      folders_(folders),
      restore_(std::move(restore)),
      closed_(std::move(closed)) {
  Create();
  Refresh();
}

void RestoreWindow::Refresh() {
  HWND list = Control("recordList");
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  ids_.clear();
  // Stays empty when reading fails: the label then shows the path and the reason, the list has no
  // rows and the restore button is disabled.
  RecordListing listing;
  try {
    listing = FindRecords(fs_, folders_);
  } catch (const FileSystemError& error) {
    SetControlText("instructionLabel",
                   forms::kRecordsUnreadable + error.path() + ": " + error.reason());
  }
  for (const forms::RestoreRow& row : forms::RestoreRows(listing)) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(row.line).c_str()));
    ids_.push_back(row.id);
  }
  if (!ids_.empty()) {
    SendMessageW(list, LB_SETCURSEL, 0, 0);
  }
  EnableWindow(Control("restoreButton"), ids_.empty() ? FALSE : TRUE);
}

void RestoreWindow::RestoreSelected() {
  const LRESULT row = SendMessageW(Control("recordList"), LB_GETCURSEL, 0, 0);
  // LB_GETCURSEL gives -1 when no row is selected.
  if (row < 0 || static_cast<std::size_t>(row) >= ids_.size()) {
    return;
  }
  // A copy, because Refresh clears `ids_` and a reference into it would dangle.
  const std::string id = ids_[static_cast<std::size_t>(row)];
  restore_(id);
  // The window may have been closed while the callback ran.
  if (Open()) {
    Refresh();
    // The boxes of the restore stand over the selection window, which their closing activates;
    // the keys come back here, where the restore was asked for.
    SetActiveWindow(Handle());
  }
}

void RestoreWindow::OnCommand(int id, int code, HWND) {
  if (id == IDCANCEL || (id == ControlId("closeButton") && code == BN_CLICKED)) {
    OnClose();
  } else if (id == IDOK || (id == ControlId("restoreButton") && code == BN_CLICKED) ||
             (id == ControlId("recordList") && code == LBN_DBLCLK)) {
    RestoreSelected();
  }
}

void RestoreWindow::OnClose() {
  Destroy();
  closed_();
}

LRESULT RestoreWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETMINMAXINFO) {
    auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
    // Scaled by the window's DPI, so the smallest size looks the same on each monitor.
    limits->ptMinTrackSize = {Pixels(4000, Dpi()), Pixels(2400, Dpi())};
    return 0;
  }
  return FormWindow::OnMessage(message, wParam, lParam);
}

}  // namespace hb::winui
