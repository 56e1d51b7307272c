// hangarbroom's entry point.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Hangarbroom v5.0");
  window.resize(368, 284);
  window.show();
  return app.exec();
}
