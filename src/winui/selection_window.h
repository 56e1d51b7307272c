// SelectionWindow: the aircraft selection window. It owns the inventory; its load builds it, REMOVE
// SELECTED AIRCRAFT (or Enter or a double-click on a line) removes a variant, the filter box
// narrows the list, the menus empty the two working folders and open the restore window.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program_folders.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"
#include "winui/form_window.h"
#include "winui/program_host.h"
#include "winui/restore_window.h"
#include "winui/win32_frontend.h"

namespace hb::winui {

class SelectionWindow : public FormWindow, public TitleList {
 public:
  SelectionWindow(FileSystem& fs, ProgramFolders& folders, Win32Frontend& frontend,
                  ProgramHost& host);
  ~SelectionWindow() override;

  // The Load event: builds the inventory while the window is not yet visible.
  void Load();
  bool Busy() const { return busy_; }

  void Clear() override;
  void Append(const std::string& title) override;
  void Publish() override;

 protected:
  void OnCommand(int id, int code, HWND control) override;
  void OnClose() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Runs one command with the windows' input disabled: the inventory walk lets messages through
  // once per folder, and a command on half-built tables would act on the wrong rows. The
  // windows keep painting meanwhile.
  void RunCommand(const std::function<void()>& work);
  std::optional<std::size_t> SelectedLine() const;
  void RemoveLine(std::optional<std::size_t> line);
  void OpenRestoreWindow();
  // Narrows the list to the typed text; a selected line that stays in view stays selected.
  void ApplyFilter();
  bool Matches(std::size_t line) const;
  // Stops the list drawing until Publish, so a large hangar fills it without a repaint a line.
  void HoldList();
  void CreateToolTip();
  // A line's tooltip: where its variant is written, or nothing off the lines.
  std::wstring ToolTipText(LRESULT row) const;
  static LRESULT CALLBACK ListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR self);

  FileSystem& fs_;
  ProgramFolders& folders_;
  Win32Frontend& frontend_;
  ProgramHost& host_;
  Inventory inventory_;
  std::vector<std::string> titles_;  // the list's lines, all of them
  std::vector<std::string> keys_;    // each list line lower-cased, for the filter
  std::vector<std::size_t> rows_;    // the list line behind each shown row
  std::optional<std::string> filter_;
  std::unique_ptr<RestoreWindow> restoreWindow_;
  HWND toolTip_ = nullptr;
  LRESULT toolTipRow_ = -1;  // the row under the mouse, whose text the tooltip shows
  std::wstring toolTipText_;
  bool listHeld_ = false;
  bool busy_ = false;
  bool closeRequested_ = false;
};

}  // namespace hb::winui
