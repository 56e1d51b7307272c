// SelectionWindow: the aircraft selection window, drawn with Qt. Its SelectionController owns the
// inventory, the list and the commands; the window forwards REMOVE SELECTED AIRCRAFT (or Enter or
// a double-click on a line), the filter box and the menus to it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "app/program_folders.h"
#include "controller/preview_controller.h"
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
class PicturePane;
class ProgramHost;
class QtFrontend;

class SelectionWindow : public QWidget, private SelectionView, private PreviewView {
 public:
  // `loader` gives the picture pane its pictures.
  SelectionWindow(FileSystem& fs, ProgramFolders& folders, QtFrontend& frontend, ProgramHost& host,
                  PictureLoader loader = {});
  ~SelectionWindow() override;

  // What the window does; its Load event runs while the window is not yet visible.
  SelectionController& controller() { return controller_; }
  // True while a command (or the load) runs; clicks and menu commands are held off meanwhile.
  bool Busy() const { return controller_.Busy(); }
  const Inventory& inventory() const { return controller_.inventory(); }
  AircraftListModel& listModel() const { return *listModel_; }
  RestoreWindow* restoreWindow() const { return restoreWindow_; }
  PicturePane* previewPane() const { return previewPane_; }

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
  void WakeForPicture() override;
  void ShowPicture(const Picture& picture) override;
  void ShowPictureText(const std::string& text) override;
  void ShowCaption(const std::string& text) override;
  // The pane loads the selected line's picture while it is shown, and none while hidden.
  void UpdatePreview();
  // Show Picture: the window widened to give the pane its whole width.
  void WidenForPicture();
  // The list lines of the selected view rows, in list order.
  std::vector<std::size_t> SelectedLines() const;
  // The list line of the current view row (the one with the focus frame), if any.
  std::optional<std::size_t> CurrentLine() const;
  // The line whose picture the pane shows: the current one when it is selected, else the first
  // selected line.
  std::optional<std::size_t> PreviewLine() const;
  void ReorderList(const std::function<void()>& reorder) override;
  // Selects view row `row` alone and removes the variant on its line.
  void RemoveRow(int row);
  void RemoveLines(const std::vector<std::size_t>& lines);
  // Opens the list of removal records (or raises the one open).
  void OpenRestoreWindow();
  // Narrows the list to the typed text; the selected lines that stay in view stay selected.
  void ApplyFilter(const QString& text);
  // Runs `change` of the rows shown, keeping the selected line selected while it stays in view,
  // and says so in place of the instruction when no line does.
  void ChangeRows(const std::function<void()>& change);
  // The instruction, or in its place the line that says no line is in view.
  void ShowNoMatchLine();
  // Runs the check; the list, when narrowed to findings, then shows the new ones.
  void CheckHangar();
  // Narrows the list to the variants with findings, checking the hangar first when the last
  // check is stale, or shows every line again.
  void ShowOnlyFindings(bool only);
  QString ToolTip(std::size_t line) const;

  FileSystem& fs_;
  ProgramFolders& folders_;
  QtFrontend& frontend_;
  ProgramHost& host_;
  SelectionController controller_;
  PreviewController preview_;
  QWidget* client_;
  QLabel* instructionLabel_;
  QGroupBox* aircraftFrame_;
  AircraftListModel* listModel_;
  QListView* aircraftList_;
  QLineEdit* filterBox_;
  QPushButton* removeButton_;
  PicturePane* previewPane_;
  QLabel* previewCaption_;
  bool previewShown_ = false;
  QList<QAction*> menuItems_;
  QAction* findingsOnlyItem_ = nullptr;
  QPointer<RestoreWindow> restoreWindow_;
};

}  // namespace hb::ui
