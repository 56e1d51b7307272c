// Program: the Win32 windows of one run and the shared state behind them: the splash, the
// settings and selection windows, the one About window. Which window follows which, and when the
// program ends, is ProgramFlow's.
#pragma once

#include <memory>
#include <vector>

#include "app/program_folders.h"
#include "controller/program_flow.h"
#include "platform/file_system.h"
#include "winui/about_window.h"
#include "winui/program_host.h"
#include "winui/selection_window.h"
#include "winui/settings_window.h"
#include "winui/splash_window.h"
#include "winui/win32_frontend.h"

namespace hb::winui {

class Program : public ProgramHost, private ProgramWindows {
 public:
  explicit Program(FileSystem& fs);
  ~Program() override;

  // Shows SplashWindow; its timer runs the start-up routine.
  void Start();
  // Start, then the thread's messages until the program ends; what it ends with.
  int Run();
  // What the selection windows made from now on draw in their picture pane.
  void SetPictureLoader(PictureLoader loader) { pictureLoader_ = std::move(loader); }

  HWND OwnerWindow() const override { return ownerWindow_; }
  void ShowSelectionWindow() override;
  void ShowAbout(HWND from) override;
  void EndProgram() override;
  void ChangeSettings() override;
  void SettingsAbandoned() override;
  void WindowClosed(FormWindow* window) override;

 private:
  static LRESULT CALLBACK OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void DismissSplash() override;
  void OpenSettingsWindow() override;
  void DiscardSelectionWindow() override;
  SelectionController* MakeSelectionWindow() override;
  void RevealSelectionWindow() override;
  void HideWindows() override;
  void Quit() override;
  // Lets go of the windows that have closed, outside their own messages.
  void ReleaseClosedWindows();
  bool AnyWindowOpen() const;

  FileSystem& fs_;
  ProgramFolders folders_;
  HWND ownerWindow_ = nullptr;
  std::unique_ptr<Win32Frontend> frontend_;
  std::unique_ptr<ProgramFlow> flow_;
  std::unique_ptr<SplashWindow> splashWindow_;
  std::unique_ptr<SettingsWindow> settingsWindow_;
  std::unique_ptr<SelectionWindow> selectionWindow_;
  std::unique_ptr<AboutWindow> aboutWindow_;
  PictureLoader pictureLoader_;
};

}  // namespace hb::winui
