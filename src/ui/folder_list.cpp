// FolderList: the open folder's chain of parents and its sub-folders, refilled on each opening.
#include "ui/folder_list.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>

namespace hb::ui {

namespace {

// Shows the open folder as a flat list whose indentation stands for depth. SetPath stores the
// normalised path, Fill rebuilds the items from it, and pathChanged goes out last, so listeners
// find Path() and the list already up to date. Each item keeps its full path under this role,
// because its text is an indented name; activating it feeds that path back to SetPath.
constexpr int kPathRole = Qt::UserRole;

}  // namespace

QString NativePath(const QString& path) {
  return QDir::toNativeSeparators(QDir::cleanPath(path));
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // The path is taken out of the item first, since Fill deletes the item when it clears the list.
  connect(this, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { SetPath(item->data(kPathRole).toString()); });
}

void FolderList::SetPath(const QString& folder) {
  path_ = NativePath(QFileInfo(folder).absoluteFilePath());
  Fill();
  emit pathChanged();
}

void FolderList::Fill() {
  clear();
  QStringList chain;
  QDir dir(path_);
  chain.prepend(NativePath(dir.absolutePath()));
  // Prepending puts the topmost folder first: /usr/lib gives /, /usr, /usr/lib.
  while (dir.cdUp()) {
    chain.prepend(NativePath(dir.absolutePath()));
  }

  const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirIcon);
  int depth = 0;
  QListWidgetItem* current = nullptr;
  for (const QString& path : chain) {
    // A root has an empty file name, so the top entry shows its whole path.
    const QString name = depth == 0 ? path : QFileInfo(path).fileName();
    auto* item = new QListWidgetItem(openIcon, QString(depth * 2, QLatin1Char(' ')) + name, this);
    item->setData(kPathRole, path);
    current = item;
    ++depth;
  }

  QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot;
#ifndef _WIN32
  // Dot folders too: the simulator of a Wine user lies in ~/.wine.
  filters |= QDir::Hidden;
#endif
  const QFileInfoList children = QDir(path_).entryInfoList(filters, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& child : children) {
    // depth now equals the chain's length, which puts sub-folders one step below the open folder:
    // six spaces against four for /usr/lib.
    auto* item = new QListWidgetItem(closedIcon,
                                     QString(depth * 2, QLatin1Char(' ')) + child.fileName(), this);
    item->setData(kPathRole, NativePath(child.absoluteFilePath()));
  }
  // The last chain entry is the open folder itself; the chain has at least that one, so current is
  // not null.
  setCurrentItem(current);
}

}  // namespace hb::ui
