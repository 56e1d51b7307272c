// PicturePane: the selected variant's picture beside the aircraft list, a child window that
// keeps the picture's pixels in a DIB section and paints them scaled to fit, centred, their
// proportions kept; or a line of text in their place, which is also the window's text.
#pragma once

#include "winui/windows_api.h"

#include <string>

#include "preview/variant_picture.h"

namespace hb::winui {

class PicturePane {
 public:
  // Creates the pane, hidden, as a child of `parent`.
  explicit PicturePane(HWND parent);
  ~PicturePane();
  PicturePane(const PicturePane&) = delete;
  PicturePane& operator=(const PicturePane&) = delete;

  HWND Handle() const { return window_; }
  void SetPicture(const Picture& picture);
  void SetText(const std::wstring& text);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HDC dc);
  void DropBitmap();

  HWND window_ = nullptr;
  HBITMAP bitmap_ = nullptr;  // the picture, 32 bits a pixel, top row first
  HFONT font_ = nullptr;      // of the text, as WM_SETFONT gave it
  int width_ = 0;
  int height_ = 0;
};

}  // namespace hb::winui
