// PicturePane: its window class, the DIB section and the painting.
#include "winui/picture_pane.h"

#include <cstdint>
#include <stdexcept>

namespace hb::winui {

namespace {

// Shows either a bitmap or a line of text in one child window, with bitmap_ deciding which of the
// two is painted. SetPicture and SetText each drop the old bitmap, set the window's text and
// invalidate the window, so the drawing itself waits for WM_PAINT. Procedure finds the object
// through the window's GWLP_USERDATA and hands painting to Paint. The window and the object can
// end in either order, and each clears the link to the other as it goes.
constexpr wchar_t kClassName[] = L"HangarbroomPicture";

// The static runs the registration once per process; a failure is remembered too, so each later
// call throws again.
void RegisterPaneClass() {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) {
    throw std::runtime_error("the picture pane's window class cannot be registered");
  }
}

// The largest rectangle of the picture's proportions inside `room`, centred in it.
RECT Fitted(const RECT& room, int width, int height) {
  const long roomWidth = room.right - room.left;
  const long roomHeight = room.bottom - room.top;
  long drawnWidth = roomWidth;
  // The full width is tried first, and the height takes over if that is too tall. In a 200 by 100
  // room, a 400 by 100 picture gets 200 by 50 at top 25; a 100 by 100 one would need height 200,
  // so it gets 100 by 100 at left 50. Both picture sizes must be above zero, as they divide.
  long drawnHeight = roomWidth * height / width;
  if (drawnHeight > roomHeight) {
    drawnHeight = roomHeight;
    drawnWidth = roomHeight * width / height;
  }
  const long left = room.left + (roomWidth - drawnWidth) / 2;
  const long top = room.top + (roomHeight - drawnHeight) / 2;
  return {left, top, left + drawnWidth, top + drawnHeight};
}

}  // namespace

PicturePane::PicturePane(HWND parent) {
  RegisterPaneClass();
  window_ = CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"", WS_CHILD, 0, 0, 10, 10, parent,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) {
    throw std::runtime_error("the picture pane cannot be created");
  }
  // The object pointer goes in before the procedure that reads it; until then the class's
  // DefWindowProcW handles the messages, those of the creation included.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PicturePane::Procedure));
}

PicturePane::~PicturePane() {
  if (window_ != nullptr && IsWindow(window_)) {
    // With the pointer cleared, the messages DestroyWindow sends go to DefWindowProcW and not to
    // an object being destroyed.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  DropBitmap();
}

void PicturePane::DropBitmap() {
  if (bitmap_ != nullptr) {
    DeleteObject(bitmap_);
    bitmap_ = nullptr;
  }
  width_ = 0;
  height_ = 0;
}

void PicturePane::SetPicture(const Picture& picture) {
  DropBitmap();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top-down, as the picture's rows come
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap_ != nullptr) {
    auto* pixels = static_cast<std::uint8_t*>(bits);
    const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
    // The DIB stores blue first, so red and blue change places: 10, 20, 30, 40 becomes 30, 20, 10,
    // 255. Rows of 32-bit pixels need no padding, so one index runs through them all; rgba must
    // hold four bytes for each pixel.
    for (std::size_t i = 0; i < count; ++i) {
      pixels[i * 4] = picture.rgba[i * 4 + 2];
      pixels[i * 4 + 1] = picture.rgba[i * 4 + 1];
      pixels[i * 4 + 2] = picture.rgba[i * 4];
      pixels[i * 4 + 3] = 255;
    }
    width_ = picture.width;
    height_ = picture.height;
  }
  // Without its bitmap (no memory for it) the pane shows nothing rather than stop the program.
  SetWindowTextW(window_, L"");
  InvalidateRect(window_, nullptr, TRUE);
}

void PicturePane::SetText(const std::wstring& text) {
  DropBitmap();
  SetWindowTextW(window_, text.c_str());
  InvalidateRect(window_, nullptr, TRUE);
}

void PicturePane::Paint(HDC dc) {
  RECT room{};
  GetClientRect(window_, &room);
  FillRect(dc, &room, GetSysColorBrush(COLOR_BTNFACE));
  if (bitmap_ != nullptr && room.right > 0 && room.bottom > 0) {
    const RECT target = Fitted(room, width_, height_);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap_);
    SetStretchBltMode(dc, HALFTONE);
    // Windows asks for the brush origin to be set again after HALFTONE is chosen, or the brush can
    // be misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top,
               memory, 0, 0, width_, height_, SRCCOPY);
    // The bitmap must leave the DC here, as DropBitmap could not delete it while it is selected.
    SelectObject(memory, old);
    DeleteDC(memory);
    return;
  }
  // Room for 255 characters and the terminator; a longer text is painted cut off.
  wchar_t text[256];
  const int length = GetWindowTextW(window_, text, 256);
  if (length <= 0) {
    return;
  }
  HGDIOBJ old = SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  DrawTextW(dc, text, length, &room, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
}

LRESULT CALLBACK PicturePane::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<PicturePane*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // Paint fills every pixel
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      self->Paint(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_SETFONT:
      // The font is only borrowed: the pane never deletes it, so it must outlive its use here.
      self->font_ = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam) != 0) {
        InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(self->font_);
    case WM_PRINTCLIENT:
      self->Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_NCDESTROY:
      // Reached also when the parent takes the pane down with it; the null handle then keeps the
      // destructor from destroying the window again.
      self->window_ = nullptr;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace hb::winui
