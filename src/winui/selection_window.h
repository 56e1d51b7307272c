// SelectionWindow: the aircraft selection window on the Win32 API. Its SelectionController owns
// the inventory, the list and the commands; the window forwards REMOVE SELECTED AIRCRAFT (or Enter
// or a double-click on a line), the filter box and the menus to it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program_folders.h"
#include "controller/preview_controller.h"
#include "controller/selection_controller.h"
#include "platform/file_system.h"
#include "winui/form_window.h"
#include "winui/picture_pane.h"
#include "winui/program_host.h"
#include "winui/restore_window.h"
#include "winui/win32_frontend.h"

namespace hb::winui {

class SelectionWindow : public FormWindow,
                        public TitleSink,
                        private SelectionView,
                        private PreviewView {
 public:
  // `loader` gives the picture pane its pictures.
  SelectionWindow(FileSystem& fs, ProgramFolders& folders, Win32Frontend& frontend,
                  ProgramHost& host, PictureLoader loader = {});
  ~SelectionWindow() override;

  // What the window does; its Load event runs while the window is not yet visible.
  SelectionController& controller() { return controller_; }
  bool Busy() const { return controller_.Busy(); }

  void Clear() override;
  void Append(const std::string& title) override;
  void Publish() override;

 protected:
  void OnCommand(int id, int code, HWND control) override;
  void OnClose() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  DWORD ControlStyle(const forms::Control& control, DWORD style) const override;
  void OnDpiChanged() override;
  int ControlGrowX(const forms::Control& control, int growX) const override;
  void OnControlsPlaced(int growX, int growY) override;
  // The pane's text and its caption in the window's font at its dpi.
  void SetPreviewFont();

 private:
  // Input is held off while a command runs, not the painting: a disabled window still draws
  // what the walk lists.
  void SetCommandsEnabled(bool enabled) override;
  void DrawPending() override;
  void CloseWindow() override;
  void WakeForPicture() override;
  void ShowPicture(const Picture& picture) override;
  void ShowPictureText(const std::string& text) override;
  void ShowCaption(const std::string& text) override;
  // The pane loads the selected line's picture while it is shown, and none while hidden.
  void UpdatePreview();
  // Show Picture: the window widened to give the pane its whole width.
  void WidenForPicture();
  // The list lines of the selected rows, in list order.
  std::vector<std::size_t> SelectedLines() const;
  // The list line of the row with the caret (the focus rectangle), if any.
  std::optional<std::size_t> CaretLine() const;
  // Selects `selection`'s rows, the caret on its row, in the list as the filter left it.
  void SelectRows(const RowSelection& selection);
  // Ctrl+A: every row the filter shows.
  void SelectAllRows();
  void RemoveLines(const std::vector<std::size_t>& lines);
  // The line whose picture the pane shows: the caret's when it is selected, else the first
  // selected line.
  std::optional<std::size_t> PreviewLine() const;
  void ReorderList(const std::function<void()>& reorder) override;
  void OpenRestoreWindow();
  // Narrows the list to the typed text; the selected lines that stay in view stay selected.
  void ApplyFilter();
  // Draws the rows the list shows now, the lines of `selected` selected again while they stay
  // in view, and the line that says when no line does in place of the instruction.
  void RedrawRows(const std::vector<std::size_t>& selected, std::optional<std::size_t> caretLine);
  // Runs the check; the list, when narrowed to findings, then shows the new ones.
  void CheckHangar();
  // Narrows the list to the variants with findings, checking the hangar first when the last
  // check is stale, or shows every line again.
  void ShowOnlyFindings(bool only);
  bool FindingsOnlyMarked() const;
  void MarkFindingsOnly(bool marked);
  // Stops the list drawing until Publish, which gives it the count of rows and draws it once.
  void HoldList();
  void CreateToolTip();
  // The list's rows as tall as a line of its font, which an owner-drawn list is not told.
  void FitLineHeight();
  void DrawLine(const DRAWITEMSTRUCT& item) const;
  // The title shown on row `row`, or nothing off the rows.
  std::wstring LineText(LRESULT row) const;
  // A line's tooltip: where its variant is written, or nothing off the lines.
  std::wstring ToolTipText(LRESULT row) const;
  static LRESULT CALLBACK ListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR self);

  FileSystem& fs_;
  ProgramFolders& folders_;
  Win32Frontend& frontend_;
  ProgramHost& host_;
  SelectionController controller_;
  PreviewController preview_;
  std::unique_ptr<RestoreWindow> restoreWindow_;
  std::unique_ptr<PicturePane> previewPane_;
  HWND previewCaption_ = nullptr;
  bool previewShown_ = false;
  // The window the worker's wake is posted to, fixed once the window is made.
  HWND wakeTarget_ = nullptr;
  HWND toolTip_ = nullptr;
  LRESULT toolTipRow_ = -1;  // the row under the mouse, whose text the tooltip shows
  std::wstring toolTipText_;
  bool listHeld_ = false;
};

}  // namespace hb::winui
