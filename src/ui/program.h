// Program: the Qt windows of one run and the shared state behind them: the splash, the settings
// and selection windows, the one About window. Which window follows which, and when the program
// ends, is ProgramFlow's.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "app/program_folders.h"
#include "controller/program_flow.h"
#include "forms/program_forms.h"
#include "platform/file_system.h"
#include "ui/about_window.h"
#include "ui/program_host.h"
#include "ui/qt_frontend.h"
#include "ui/selection_window.h"
#include "ui/settings_window.h"
#include "ui/splash_window.h"

namespace hb::ui {

class MessageBoxer;

inline constexpr int kSplashMs = forms::kSplashMs;

class Program : public QObject, public ProgramHost, private ProgramWindows {
 public:
  Program(FileSystem& fs, MessageBoxer& boxer, int splashMs = kSplashMs);
  ~Program() override;

  // Shows SplashWindow; its timer runs the start-up routine.
  void Start();
  // The start-up timer's event: fixes the folders, then opens SettingsWindow (first run) or
  // SelectionWindow. Closes SplashWindow.
  void RunStartUpRoutine();

  // Loads SelectionWindow (its load builds the inventory), then shows it. Runs from the event loop,
  // so the window that asked for it has finished its own event first.
  void ShowSelectionWindow() override;
  void ShowAbout(QWidget* from) override;
  void EndProgram() override;
  void ChangeSettings() override;
  void SettingsAbandoned() override;
  void WindowClosing(QWidget* window) override;

  // What ending does once the windows are gone; QCoreApplication::exit(0) unless replaced.
  void SetEndAction(std::function<void()> action) { endAction_ = std::move(action); }
  // What the selection windows made from now on draw in their picture pane.
  void SetPictureLoader(PictureLoader loader) { pictureLoader_ = std::move(loader); }
  bool Ended() const { return flow_.Ended(); }
  ProgramFolders& folders() { return folders_; }
  QtFrontend& frontend() { return frontend_; }
  SplashWindow* splashWindow() const { return splashWindow_; }
  SettingsWindow* settingsWindow() const { return settingsWindow_; }
  SelectionWindow* selectionWindow() const { return selectionWindow_; }
  AboutWindow* aboutWindow() const { return aboutWindow_; }

 private:
  void DismissSplash() override;
  void OpenSettingsWindow() override;
  void DiscardSelectionWindow() override;
  SelectionController* MakeSelectionWindow() override;
  void RevealSelectionWindow() override;
  void HideWindows() override;
  void Quit() override { endAction_(); }
  bool AnyWindowOpenBesides(QWidget* window) const;

  FileSystem& fs_;
  ProgramFolders folders_;
  QtFrontend frontend_;
  ProgramFlow flow_;
  int splashMs_;
  QPointer<SplashWindow> splashWindow_;
  QPointer<SettingsWindow> settingsWindow_;
  QPointer<SelectionWindow> selectionWindow_;
  QPointer<AboutWindow> aboutWindow_;
  std::function<void()> endAction_;
  PictureLoader pictureLoader_;
};

}  // namespace hb::ui
