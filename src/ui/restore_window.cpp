// RestoreWindow.
#include "ui/restore_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/file_system_error.h"
#include "removal/record_store.h"
#include "ui/classic_layout.h"
#include "ui/qt_text.h"

namespace hb::ui {

namespace {

// "2026-12-23T22:25:41Z" as a person reads it.
QString ShownTime(const std::string& created) {
  QString time = ShownText(created);
  time.replace(QLatin1Char('T'), QLatin1Char(' '));
  time.chop(1);
  return time + QStringLiteral(" UTC");
}

}  // namespace

RestoreWindow::RestoreWindow(FileSystem& fs, const ProgramFolders& folders,
                             std::function<void(const std::string&)> restore, QWidget* owner)
    : QWidget(owner, Qt::Dialog),
      fs_(fs),
      folders_(folders),
      restore_(std::move(restore)),
      instructionLabel_(new QLabel(this)),
      recordList_(new QListWidget(this)),
      restoreButton_(new QPushButton(QStringLiteral("&Restore"), this)),
      closeButton_(new QPushButton(QStringLiteral("&Close"), this)) {
  setObjectName(QStringLiteral("RestoreWindow"));
  setWindowTitle(QStringLiteral("Restore a removed aircraft"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(ClassicFont(8));
  instructionLabel_->setObjectName(QStringLiteral("instructionLabel"));
  instructionLabel_->setText(
      QStringLiteral("Select the removal to undo. Its files are copied back from Temp_Path."));
  instructionLabel_->setWordWrap(true);
  recordList_->setObjectName(QStringLiteral("recordList"));
  restoreButton_->setObjectName(QStringLiteral("restoreButton"));
  closeButton_->setObjectName(QStringLiteral("closeButton"));
  restoreButton_->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(restoreButton_);
  buttons->addWidget(closeButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(instructionLabel_);
  layout->addWidget(recordList_);
  layout->addLayout(buttons);
  resize(Twips(6000), Twips(3600));

  connect(restoreButton_, &QPushButton::clicked, this, &RestoreWindow::RestoreSelected);
  connect(recordList_, &QListWidget::itemActivated, this, &RestoreWindow::RestoreSelected);
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  Refresh();
}

void RestoreWindow::Refresh() {
  recordList_->clear();
  ids_.clear();
  RecordListing listing;
  try {
    listing = FindRecords(fs_, folders_);
  } catch (const FileSystemError& error) {
    instructionLabel_->setText(QStringLiteral("The removal records cannot be read: ") +
                               ShownText(error.path() + ": " + error.reason()));
  }
  for (const StoredRecord& stored : listing.records) {
    const RemovalRecord& r = stored.record;
    // One cut short is offered at start-up, to be finished or rolled back, not here.
    if (r.state != RecordState::kComplete && r.state != RecordState::kStopped) {
      continue;
    }
    const QString what =
        r.kind == RecordKind::kRemoval ? QStringLiteral("removed ") : QStringLiteral("put back ");
    QString line = ShownText(r.title) + QStringLiteral("  -  ") + what + ShownTime(r.created);
    if (r.kind == RecordKind::kRestore) {
      line += QStringLiteral(" (removes it again)");
    }
    recordList_->addItem(line);
    ids_.push_back(r.id);
  }
  if (!ids_.empty()) {
    recordList_->setCurrentRow(0);
  }
  restoreButton_->setEnabled(!ids_.empty());
}

void RestoreWindow::RestoreSelected() {
  const int row = recordList_->currentRow();
  if (row < 0 || row >= static_cast<int>(ids_.size())) {
    return;
  }
  const std::string id = ids_[static_cast<std::size_t>(row)];
  restore_(id);
  Refresh();
}

void RestoreWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace hb::ui
