// SelectionWindow: the aircraft selection window, drawn with Qt. Its SelectionController owns the
// inventory, the list and the commands; the window forwards REMOVE SELECTED AIRCRAFT (or Enter or
// a double-click on a line), the filter box and the menus to it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>

#include "app/program_folders.h"
#include "controller/selection_controller.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"
#include "ui/restore_window.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenuBar;
class QPushButton;

namespace hb::ui {

class AircraftListModel;
class ProgramHost;
class QtFrontend;

class SelectionWindow : public QWidget, private SelectionView {
 public:
  SelectionWindow(FileSystem& fs, ProgramFolders& folders, QtFrontend& frontend, ProgramHost& host);
  ~SelectionWindow() override;

  // What the window does; its Load event runs while the window is not yet visible.
  SelectionController& controller() { return controller_; }
  // True while a command (or the load) runs; clicks and menu commands are held off meanwhile.
  bool Busy() const { return controller_.Busy(); }
  const Inventory& inventory() const { return controller_.inventory(); }
  AircraftListModel& listModel() const { return *listModel_; }
  RestoreWindow* restoreWindow() const { return restoreWindow_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddMenus(QMenuBar* menuBar);
  // Places the controls for the client area's size: the classic layout at the classic size;
  // in a larger window the frame and the list take the extra room, the button and the filter
  // box keep to the bottom edge.
  void LayOutControls();
  void SetCommandsEnabled(bool enabled) override;
  void DrawPending() override;
  void CloseWindow() override;
  void ReorderList(const std::function<void()>& reorder) override;
  // Selects list line `line` and scrolls to it, when the filter shows it.
  void ShowLine(std::size_t line);
  // The list line of the selected view row, if any.
  std::optional<std::size_t> SelectedLine() const;
  // Selects view row `row` and removes the variant on its line.
  void RemoveRow(int row);
  void RemoveLine(std::optional<std::size_t> line);
  // Opens the list of removal records (or raises the one open).
  void OpenRestoreWindow();
  // Narrows the list to the typed text; a selected line that stays in view stays selected.
  void ApplyFilter(const QString& text);
  QString ToolTip(std::size_t line) const;

  FileSystem& fs_;
  ProgramFolders& folders_;
  QtFrontend& frontend_;
  ProgramHost& host_;
  SelectionController controller_;
  QWidget* client_;
  QLabel* instructionLabel_;
  QGroupBox* aircraftFrame_;
  AircraftListModel* listModel_;
  QListView* aircraftList_;
  QLineEdit* filterBox_;
  QPushButton* removeButton_;
  QList<QAction*> menuItems_;
  QPointer<RestoreWindow> restoreWindow_;
};

}  // namespace hb::ui
