// FormWindow: a top-level Win32 window laid out from a forms::Form, its controls created in tab
// order, placed in pixels scaled from twips and following the window's size by their anchors.
#pragma once

#include "winui/windows_api.h"

#include <map>
#include <string>
#include <vector>

#include "forms/form.h"

namespace hb::winui {

class FormWindow {
 public:
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;
  virtual ~FormWindow();

  HWND Handle() const { return window_; }
  bool Open() const { return window_ != nullptr; }
  bool Visible() const { return window_ != nullptr && IsWindowVisible(window_); }
  HWND Control(const std::string& name) const;
  int ControlId(const std::string& name) const;
  // The command id of a menu item.
  int MenuId(const std::string& itemName) const;
  // Shows the window centred on `over` (or the screen), draws it and focuses its first control.
  void Show(HWND over);
  // Destroys the window; the object stays until its owner lets it go.
  void Destroy();

 protected:
  FormWindow(const forms::Form& form, HWND owner);
  // Creates the window and its controls; called at the start of the derived constructor, so
  // the window's messages reach the derived handlers.
  void Create();

  const forms::Form& form() const { return form_; }
  // The dpi the window is laid out at: its monitor's, followed as it moves between monitors.
  int Dpi() const { return dpi_; }
  // The outer size of the window at its classic client size and the current dpi, with the
  // menu bar at the height it really takes.
  RECT ClassicFrame() const;
  std::string ControlText(const std::string& name) const;
  void SetControlText(const std::string& name, const std::string& text);

  // WM_COMMAND from a control, a menu item, or IDOK / IDCANCEL for Enter and Escape.
  virtual void OnCommand(int id, int code, HWND control);
  // The close box or Alt+F4; the default destroys the window.
  virtual void OnClose();
  // Paints under the controls; the default leaves the window's face colour.
  virtual void OnPaint(HDC dc, const RECT& client);
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The fonts were made again for a new dpi; the controls are laid out after this.
  virtual void OnDpiChanged();
  // The window style a control is made with, from the one its kind has.
  virtual DWORD ControlStyle(const forms::Control&, DWORD style) const { return style; }
  // How much wider than its classic size a control anchored to the width is drawn, of the
  // `growX` the window has over its classic client width.
  virtual int ControlGrowX(const forms::Control&, int growX) const { return growX; }
  // The form's controls have been placed for a client area `growX` by `growY` larger than the
  // classic one: windows of the derived class's own follow.
  virtual void OnControlsPlaced(int, int) {}

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void CreateMenus();
  void ChangeDpi(int dpi, const RECT& suggested);
  void SizeToClassic();
  // Grows the window by what a wrapped menu bar takes from its classic client height.
  void FitMenuWrap();
  void CreateControls();
  // Places every control for the client area's size in pixels.
  void PlaceControls(int width, int height);
  RECT ControlRect(const forms::Control& control, int growX, int growY) const;
  // The caption's width in pixels in `font`, with the room an option's or a frame's own
  // drawing takes.
  int TextWidth(const forms::Control& control, const forms::Font& font) const;
  void FitFont(HWND handle, const forms::Control& control, int width);
  HBRUSH ColourStatic(HWND control, HDC dc);
  void PaintDrawnLabels(HDC dc);
  void KeepFocus();
  // Gives the focus back to the control that had it, or to the first in the tab order.
  void FocusControl();

  const forms::Form& form_;
  HWND owner_;
  HWND window_ = nullptr;
  int dpi_ = 96;
  int menuWrap_ = 0;
  HWND focus_ = nullptr;  // the control that had the focus as the window was last left  // the
                          // height of the menu bar's lines past the first, in pixels
  std::map<std::string, HWND> controls_;
  std::map<std::string, int> menuIds_;
  std::map<HWND, const forms::Control*> byHandle_;
  std::map<HWND, HBRUSH> backBrushes_;
};

// The command id of the first control: ids below it are the dialog ids (IDOK, IDCANCEL...).
inline constexpr int kFirstControlId = 100;
inline constexpr int kFirstMenuId = 1000;

// Moves `window` so that it is centred on `over`, or on the screen's work area.
void CentreOver(HWND window, HWND over);

// Wide text for a byte text of the program's code page, and back.
std::wstring Wide(const std::string& bytes);
std::string Bytes(const std::wstring& wide);

}  // namespace hb::winui
