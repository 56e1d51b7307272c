// SelectionRun and the list readers.
#include "ui/selection_run.h"

#include <QListView>
#include <QTest>

#include "platform/native_file_system.h"

namespace hb::test {

// Builds one program over the real file system and the scripted boxer, starts it and reads its
// aircraft list. `fs` and `boxer` are declared before `program`, so they outlive it. The current
// directory must be the prepared working folder before `Open` is called.
SelectionRun::SelectionRun() : fs(MakeNativeFileSystem()) {
  program = std::make_unique<ui::Program>(*fs, boxer, 0);
  program->SetEndAction([] {});
}

SelectionRun::~SelectionRun() = default;

ui::SelectionWindow* SelectionRun::Open() {
  program->RunStartUpRoutine();
  // Lets events run until the window is visible or the wait times out, which gives null.
  const bool shown = QTest::qWaitFor([this] {
    return program->selectionWindow() != nullptr && program->selectionWindow()->isVisible();
  });
  boxer.Clear();
  return shown ? program->selectionWindow() : nullptr;
}

QListView* AircraftList(ui::SelectionWindow* window) {
  return window->findChild<QListView*>("aircraftList");
}

QStringList ListLines(ui::SelectionWindow* window) {
  QStringList lines;
  const QAbstractItemModel* model = AircraftList(window)->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    lines << model->index(row, 0).data().toString();
  }
  return lines;
}

QModelIndex FindRow(ui::SelectionWindow* window, const QString& title, int occurrence) {
  const QAbstractItemModel* model = AircraftList(window)->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    const QModelIndex index = model->index(row, 0);
    // The count drops at matching rows only: with `occurrence` 1 the first match lowers it to 0
    // and the second is returned.
    if (index.data().toString() == title && occurrence-- == 0) {
      return index;
    }
  }
  return {};
}

}  // namespace hb::test
