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
#include "controller/selection_controller.h"
#include "platform/file_system.h"
#include "winui/form_window.h"
#include "winui/program_host.h"
#include "winui/restore_window.h"
#include "winui/win32_frontend.h"

namespace hb::winui {

class SelectionWindow : public FormWindow, public TitleSink, private SelectionView {
 public:
  SelectionWindow(FileSystem& fs, ProgramFolders& folders, Win32Frontend& frontend,
                  ProgramHost& host);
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

 private:
  // Input is held off while a command runs, not the painting: a disabled window still draws
  // what the walk lists.
  void SetCommandsEnabled(bool enabled) override;
  void DrawPending() override;
  void CloseWindow() override;
  void ReorderList(const std::function<void()>& reorder) override;
  // Gives the list box the rows as the list has them now, the line `selected` still selected.
  void ShowRows(std::optional<std::size_t> selected);
  std::optional<std::size_t> SelectedLine() const;
  void RemoveLine(std::optional<std::size_t> line);
  void OpenRestoreWindow();
  // Narrows the list to the typed text; a selected line that stays in view stays selected.
  void ApplyFilter();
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
  std::unique_ptr<RestoreWindow> restoreWindow_;
  HWND toolTip_ = nullptr;
  LRESULT toolTipRow_ = -1;  // the row under the mouse, whose text the tooltip shows
  std::wstring toolTipText_;
  bool listHeld_ = false;
};

}  // namespace hb::winui
