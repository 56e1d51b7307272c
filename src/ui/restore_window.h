// RestoreWindow: the removal records that can still be undone, newest first, each by its title
// and date, and a button that restores the selected one.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/program_folders.h"
#include "platform/file_system.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace hb::ui {

class RestoreWindow : public QWidget {
 public:
  // `restore` carries out the restore of a record id and reports through the message boxes.
  RestoreWindow(FileSystem& fs, const ProgramFolders& folders,
                std::function<void(const std::string&)> restore, QWidget* owner);

  // Reads the records again: after a restore, one is gone from the list and another added.
  void Refresh();
  // The record id behind each line, top to bottom.
  const std::vector<std::string>& ids() const { return ids_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void RestoreSelected();

  FileSystem& fs_;
  const ProgramFolders& folders_;
  std::function<void(const std::string&)> restore_;
  QLabel* instructionLabel_;
  QListWidget* recordList_;
  QPushButton* restoreButton_;
  QPushButton* closeButton_;
  std::vector<std::string> ids_;
};

}  // namespace hb::ui
