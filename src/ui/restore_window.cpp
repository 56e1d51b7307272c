// RestoreWindow.
#include "ui/restore_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/program_forms.h"
#include "platform/file_system_error.h"
#include "records/record_store.h"
#include "ui/classic_layout.h"
#include "ui/qt_text.h"

namespace hb::ui {

namespace {

QString Caption(const forms::Control& control) {
  return QString::fromLatin1(control.caption.c_str());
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
      restoreButton_(new QPushButton(Caption(forms::RestoreForm().Find("restoreButton")), this)),
      closeButton_(new QPushButton(Caption(forms::RestoreForm().Find("closeButton")), this)) {
  const forms::Form& form = forms::RestoreForm();
  // Drawn by box layouts here, not at the form's places: Qt's dialog keeps its own margins.
  setObjectName(QString::fromStdString(form.name));
  setWindowTitle(QString::fromLatin1(form.caption.c_str()));
  // Closing deletes the window, so it must be made with new, and a plain pointer to it must not be
  // used after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(ClassicFont(form.font));
  instructionLabel_->setObjectName(QStringLiteral("instructionLabel"));
  instructionLabel_->setText(Caption(form.Find("instructionLabel")));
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
  // Only the starting size, since the layout follows later resizing; a width of 4500 twips gives
  // 300 pixels at 96 dpi.
  resize(Twips(form.clientWidth), Twips(form.clientHeight));

  connect(restoreButton_, &QPushButton::clicked, this, &RestoreWindow::RestoreSelected);
  // The slot drops the activated item and reads the list's current row instead, so both ways of
  // restoring share one path.
  connect(recordList_, &QListWidget::itemActivated, this, &RestoreWindow::RestoreSelected);
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  Refresh();
}

// Rebuilds the list and ids_ together: the id at index n belongs to row n, which RestoreSelected
// relies on. Both are emptied first, so nothing from an earlier listing can be chosen.
void RestoreWindow::Refresh() {
  recordList_->clear();
  ids_.clear();
  RecordListing listing;
  try {
    listing = FindRecords(fs_, folders_);
  } catch (const FileSystemError& error) {
    // When FindRecords throws, the assignment never happens and the listing stays as constructed;
    // the loop below still runs on it, and the reason takes the place of the instruction.
    instructionLabel_->setText(QString::fromLatin1(forms::kRecordsUnreadable) +
                               ShownText(error.path() + ": " + error.reason()));
  }
  for (const forms::RestoreRow& row : forms::RestoreRows(listing)) {
    recordList_->addItem(ShownText(row.line));
    ids_.push_back(row.id);
  }
  if (!ids_.empty()) {
    recordList_->setCurrentRow(0);
  }
  restoreButton_->setEnabled(!ids_.empty());
}

void RestoreWindow::RestoreSelected() {
  const int row = recordList_->currentRow();
  // The current row is -1 when nothing is selected, so it is checked before the cast to an
  // unsigned index.
  if (row < 0 || row >= static_cast<int>(ids_.size())) {
    return;
  }
  // A copy, because restore_ takes a reference and Refresh clears ids_.
  const std::string id = ids_[static_cast<std::size_t>(row)];
  restore_(id);
  // The records are read again after the restore, which also moves the selection back to the first
  // row.
  Refresh();
}

void RestoreWindow::keyPressEvent(QKeyEvent* event) {
  // The window is a plain QWidget with the dialog flag, not a QDialog, so Escape would not close
  // it without this.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace hb::ui
