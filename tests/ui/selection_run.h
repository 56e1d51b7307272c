// SelectionRun: one run of the program on a working folder with settings, up to its shown
// selection window, message boxes answered by a script; and the aircraft list as a user reads it.
#pragma once

#include <QModelIndex>
#include <QStringList>
#include <memory>

#include "platform/file_system.h"
#include "ui/program.h"
#include "ui/scripted_message_boxer.h"

class QListView;

namespace hb::test {

struct SelectionRun {
  std::unique_ptr<FileSystem> fs;
  ScriptedMessageBoxer boxer;
  std::unique_ptr<ui::Program> program;

  SelectionRun();
  ~SelectionRun();
  // Start-up: the selection window, loaded and shown, or null; the boxes of the load are
  // forgotten.
  ui::SelectionWindow* Open();
};

QListView* AircraftList(ui::SelectionWindow* window);
// The rows of the list, top to bottom.
QStringList ListLines(ui::SelectionWindow* window);
// The row showing `title`, the `occurrence`-th of them from the top; invalid when there is none.
QModelIndex FindRow(ui::SelectionWindow* window, const QString& title, int occurrence = 0);

}  // namespace hb::test
