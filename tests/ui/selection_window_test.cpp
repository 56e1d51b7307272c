// The selection window: removals, the progress window, commands held off during a build.
#include <QTest>

class SelectionWindowTest : public QObject {
  Q_OBJECT
};

QTEST_MAIN(SelectionWindowTest)
#include "selection_window_test.moc"
