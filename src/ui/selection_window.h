// SelectionWindow: the aircraft selection window. It owns the inventory; its load builds it, REMOVE
// SELECTED AIRCRAFT removes the selected variant, the menus empty the two working folders.
#pragma once

#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>

#include "app/program_folders.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"

class QAction;
class QListWidget;
class QPushButton;

namespace hb::ui {

class ProgramHost;
class QtFrontend;

class SelectionWindow : public QWidget {
 public:
  SelectionWindow(FileSystem& fs, ProgramFolders& folders, QtFrontend& frontend, ProgramHost& host);
  ~SelectionWindow() override;

  // The Load event: builds the inventory while the window is not yet visible.
  void Load();
  // True while a command (or the load) runs; clicks and menu commands are held off meanwhile.
  bool Busy() const { return busy_; }
  const Inventory& inventory() const { return inventory_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Runs one command with the button and menus disabled: the inventory walk lets clicks
  // through once per folder, and a command on half-built tables would act on the wrong rows.
  void RunCommand(const std::function<void()>& work);
  void SetCommandsEnabled(bool enabled);
  // The aircraft list's selected line, if any.
  std::optional<std::size_t> SelectedLine() const;

  FileSystem& fs_;
  ProgramFolders& folders_;
  QtFrontend& frontend_;
  ProgramHost& host_;
  Inventory inventory_;
  QListWidget* aircraftList_;
  QPushButton* removeButton_;
  QList<QAction*> menuItems_;
  bool busy_ = false;
  bool closeRequested_ = false;
};

}  // namespace hb::ui
