// Program: the windows of one run and the shared state behind them: the splash, the start-up
// routine, which window follows which, the one About window, and when the program ends.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "app/module1.h"
#include "platform/file_system.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form5.h"
#include "ui/program_host.h"
#include "ui/qt_frontend.h"

namespace hb::ui {

class MessageBoxer;

inline constexpr int kSplashMs = 3000;

class Program : public QObject, public ProgramHost {
 public:
  Program(FileSystem& fs, MessageBoxer& boxer, int splashMs = kSplashMs);
  ~Program() override;

  // Shows Form1; its timer runs the start-up routine.
  void Start();
  // Timer1's event: fixes the folders, then opens Form2 (first run) or Form3. Closes Form1.
  void RunStartUpRoutine();

  // Loads Form3 (its load builds the inventory), then shows it. Runs from the event loop, so
  // the window that asked for it has finished its own event first.
  void ShowSelectionWindow() override;
  void ShowAbout() override;
  void EndProgram() override;
  void WindowClosing(QWidget* window) override;

  // What ending does once the windows are gone; QCoreApplication::exit(0) unless replaced.
  void SetEndAction(std::function<void()> action) { endAction_ = std::move(action); }
  bool Ended() const { return ended_; }
  Module1& module() { return m_; }
  QtFrontend& frontend() { return frontend_; }
  Form1* form1() const { return form1_; }
  Form2* form2() const { return form2_; }
  Form3* form3() const { return form3_; }
  Form5* form5() const { return form5_; }

 private:
  void LoadSelectionWindow();
  bool AnyWindowOpenBesides(QWidget* window) const;

  FileSystem& fs_;
  Module1 m_;
  QtFrontend frontend_;
  int splashMs_;
  QPointer<Form1> form1_;
  QPointer<Form2> form2_;
  QPointer<Form3> form3_;
  QPointer<Form5> form5_;
  bool form3Open_ = false;
  bool ended_ = false;
  std::function<void()> endAction_;
};

}  // namespace hb::ui
