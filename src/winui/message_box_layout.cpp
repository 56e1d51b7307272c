// FitMessageBox: the text shrunk to the lines it wraps to, the buttons sized to the widest
// caption and centred in one row, the box sized to both and centred on its owner.
#include "winui/message_box_layout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "winui/classic_font.h"
#include "winui/form_window.h"

namespace hb::winui {

namespace {

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

RECT PlaceIn(HWND box, HWND child) {
  RECT place{};
  GetWindowRect(child, &place);
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// The rectangle `text` takes in `window`'s font, wrapped at `width` when `width` is above 0.
SIZE TextExtent(HWND window, const std::wstring& text, int width, UINT format) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  RECT area{0, 0, width > 0 ? width : 0x7FFF, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
            format | DT_CALCRECT | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return {area.right - area.left, area.bottom - area.top};
}

void Move(HWND window, const RECT& place) {
  SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left,
               place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void FitMessageBox(HWND box) {
  const int dpi = WindowDpi(box);
  std::vector<HWND> buttons;
  RECT content{};
  bool anyContent = false;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    // The box is not shown yet, so its controls are not visible: the style tells which will be.
    if ((GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) == 0) {
      continue;
    }
    if (ClassOf(child) == L"Button") {
      buttons.push_back(child);
      continue;
    }
    RECT place = PlaceIn(box, child);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    const bool textStatic = ClassOf(child) == L"Static" && (style & SS_TYPEMASK) <= SS_RIGHT;
    if (textStatic) {
      // The box may have left the text more room than its wrapped lines take.
      const UINT format = DT_WORDBREAK | ((style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0);
      const SIZE needed = TextExtent(child, TextOf(child), place.right - place.left, format);
      if (needed.cx > 0 && needed.cx < place.right - place.left) {
        place.right = place.left + needed.cx;
        Move(child, place);
      }
    }
    if (!anyContent) {
      content = place;
      anyContent = true;
    } else {
      UnionRect(&content, &content, &place);
    }
  }
  if (!buttons.empty()) {
    std::sort(buttons.begin(), buttons.end(),
              [box](HWND a, HWND b) { return PlaceIn(box, a).left < PlaceIn(box, b).left; });
    const RECT first = PlaceIn(box, buttons.front());
    int gap = Pixels(90, dpi);
    if (buttons.size() > 1) {
      gap = std::max<int>(gap, PlaceIn(box, buttons[1]).left - first.right);
    }
    int width = first.right - first.left;
    for (HWND button : buttons) {
      const SIZE caption = TextExtent(button, TextOf(button), 0, DT_SINGLELINE);
      width = std::max<int>(width, caption.cx + Pixels(360, dpi));
    }
    const int count = static_cast<int>(buttons.size());
    const int row = count * width + (count - 1) * gap;
    const int margin = anyContent ? static_cast<int>(content.left) : Pixels(180, dpi);
    const int clientWidth =
        std::max<int>(anyContent ? content.right + margin : 0, row + 2 * margin);
    int x = (clientWidth - row) / 2;
    for (HWND button : buttons) {
      Move(button, {x, first.top, x + width, first.bottom});
      x += width + gap;
    }
    RECT frame{};
    RECT client{};
    GetWindowRect(box, &frame);
    GetClientRect(box, &client);
    SetWindowPos(box, nullptr, 0, 0, frame.right - frame.left - client.right + clientWidth,
                 frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CentreOver(box, GetWindow(box, GW_OWNER));
}

}  // namespace hb::winui
