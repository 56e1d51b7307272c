// FolderList: the classic folder list of one drive. It shows the open folder with the folders
// above it, then the folders inside it; double-clicking (or Enter on) a line opens that folder.
// NativePath: a path in the form the list shows it.
#pragma once

#include <QListWidget>
#include <QString>

namespace hb::ui {

// `path` cleaned, with the platform's separators, as the folder list and the folder box show it.
QString NativePath(const QString& path);

class FolderList : public QListWidget {
  Q_OBJECT

 public:
  explicit FolderList(QWidget* parent);

  // The open folder, with the platform's separators; a drive root keeps its separator (C:\).
  QString Path() const { return path_; }
  // Opens `folder`, as a double-click on it would, and emits pathChanged.
  void SetPath(const QString& folder);

 signals:
  void pathChanged();

 private:
  void Fill();

  QString path_;
};

}  // namespace hb::ui
