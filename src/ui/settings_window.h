// SettingsWindow: the settings window of the first run: the simulator's version and main folder.
#pragma once

#include <QWidget>

#include "app/frontend.h"
#include "app/program_folders.h"
#include "forms/program_forms.h"
#include "platform/file_system.h"

class QComboBox;
class QLineEdit;

namespace hb::ui {

class FolderList;
class ProgramHost;

using forms::kNotSimFolderWarning;
using forms::kSettingsSaved;

class SettingsWindow : public QWidget {
 public:
  SettingsWindow(FileSystem& fs, ProgramFolders& folders, Frontend& frontend, ProgramHost& host);

  // Opens `folder` in the folder list, as the user opening it would.
  void OpenFolder(const QString& folder);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FillDrives();
  void OnDriveChange();
  void OnDirChange();
  void OnTextChange();
  void OnTextEdited();
  void OnNextStep();

  FileSystem& fs_;
  ProgramFolders& folders_;
  Frontend& frontend_;
  ProgramHost& host_;
  QComboBox* driveList_;
  FolderList* folderList_;
  QLineEdit* simFolderText_;
  bool settingsSaved_ = false;
};

}  // namespace hb::ui
