// window-driver SCRIPT: drives hangarbroom.exe's windows from inside Wine (or Windows) through the
// Win32 API, one command a line, fields separated by tabs:
//   window TITLE          waits for a shown top-level window titled TITLE; later commands act on it
//   gone TITLE            waits until no window titled TITLE is shown
//   count TITLE N         fails unless exactly N windows titled TITLE are shown
//   message TEXT BUTTON   waits for a message box whose text holds TEXT, presses yes, no or ok
//   details TEXT FILE     waits for a message box whose text holds TEXT, presses Show Details...
//                         and writes the details window's text to FILE, then closes that window
//   settext CLASS TEXT    sets the text of the window's first control of class CLASS
//   click TEXT            presses the window's button captioned TEXT (access keys left out)
//   command ID            sends the window the command ID (a menu item)
//   select CLASS INDEX    selects line INDEX alone of the window's first list of class CLASS
//   list CLASS FILE       writes the lines of that list to FILE, one a line, in the ANSI code page
//   close                 asks the window to close
//   shot FILE             writes a PNG of the window as the screen shows it
//   focus CLASS           waits until the focus is on a control of class CLASS in the window
//   key NAME              posts a press of the key NAME (home, down, up, return, escape, tab) to
//                         the control that has the focus, as the keyboard would
//   hold TEXT             holds Return down on the control that has the focus for a second, as
//                         the keyboard does: the press opens a message box whose text holds TEXT,
//                         which must stay open through the repeats and the release
//   enter TEXT            presses Return afresh on the message box whose text holds TEXT, which
//                         must close on it
//   selected CLASS INDEX...  fails unless lines INDEX... are the selected lines of that list
//   highlighted CLASS     fails unless the shown lines of that list drawn in the highlight
//                         colour are exactly its selected ones
//   type CHORD...         types each CHORD through the input queue, as the keyboard does, into
//                         the window's focused control: a key (down, up, home, end, space, a)
//                         after the modifiers held for it (shift+down, ctrl+space, ctrl+a)
//   answer LAST BUTTON TEXT BUTTON...  answers each message box as the first TEXT it holds
//                         says, up to and including the one whose text holds LAST; a box
//                         holding none of them fails the script
//   pick CLASS INDEX      selects line INDEX of that list as a click does, telling its window
//   pixel CLASS X Y RGB   waits until the point X% across and Y% down the client area of the
//                         window's first control of class CLASS shows the colour RGB (six hex
//                         digits, each part within 8), as the screen shows it
//   nopixel CLASS X Y RGB fails when that point shows the colour RGB
//   typetime CLASS TEXT   types TEXT into the window's first control of class CLASS a letter at a
//                         time, then clears it, and prints how long each change took to handle
//   resize DX DY          makes the window DX pixels wider and DY pixels taller
//   redrawn               fails unless the window looks the same drawn again from scratch
//   layout TITLE          waits for a shown window titled TITLE and fails unless every control
//                         lies inside its parent's client area and every button is as large as
//                         its caption needs; a message box must also be centred on its owner,
//                         with no more room right of its controls than left of them
//   sleep MS
// A message box that opens with another text than the one awaited fails the script, and says it.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr DWORD kTimeoutMs = 120000;
const std::wstring kMessageTitle = L"Hangarbroom v" HB_VERSION_W L" - Message";

std::wstring Wide(const std::string& text) {
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string Narrow(const std::wstring& wide, UINT codePage) {
  const int size = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                      nullptr, nullptr);
  return text;
}

std::wstring TextOf(HWND window) {
  wchar_t buffer[4096];
  const int size = GetWindowTextW(window, buffer, 4096);
  return std::wstring(buffer, static_cast<std::size_t>(size > 0 ? size : 0));
}

std::wstring WithoutAccessKeys(const std::wstring& text) {
  std::wstring plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) {
      ++i;
    }
    plain += text[i];
  }
  return plain;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "window-driver: %s\n", what.c_str());
  std::exit(1);
}

std::vector<HWND> ShownWindows(const std::wstring& title) {
  struct Search {
    std::wstring title;
    std::vector<HWND> found;
  } search{title, {}};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (IsWindowVisible(window) && TextOf(window) == s->title) {
          s->found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindChild(HWND parent, const std::wstring& className, const std::wstring& text) {
  struct Search {
    std::wstring className;
    std::wstring text;
    HWND found = nullptr;
  } search{className, text};
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[256];
        GetClassNameW(child, name, 256);
        const bool classMatches =
            s->className.empty() || lstrcmpiW(name, s->className.c_str()) == 0;
        const bool textMatches = s->text.empty() || WithoutAccessKeys(TextOf(child)) == s->text;
        if (classMatches && textMatches) {
          s->found = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForWindow(const std::wstring& title) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < kTimeoutMs) {
    const std::vector<HWND> found = ShownWindows(title);
    if (!found.empty()) {
      return found.front();
    }
    Sleep(50);
  }
  Fail("no window " + Narrow(title, CP_UTF8));
}

void WaitGone(const std::wstring& title) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < kTimeoutMs) {
    if (ShownWindows(title).empty()) {
      return;
    }
    Sleep(50);
  }
  Fail("the window " + Narrow(title, CP_UTF8) + " stays");
}

void Press(HWND window, HWND control) {
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
               reinterpret_cast<LPARAM>(control));
}

// The shown message box whose text holds `expected`; fails on one with another text.
HWND WaitForMessage(const std::wstring& expected) {
  HWND box = WaitForWindow(kMessageTitle);
  // The text static of a message box has the id 0xFFFF.
  const std::wstring text = TextOf(GetDlgItem(box, 0xFFFF));
  if (text.find(expected) == std::wstring::npos) {
    Fail("unexpected message: " + Narrow(text, CP_UTF8));
  }
  return box;
}

HWND ShownWindowOfClass(const wchar_t* className) {
  struct Search {
    const wchar_t* className;
    HWND found = nullptr;
  } search{className};
  EnumWindows(
      [](HWND candidate, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[64];
        GetClassNameW(candidate, name, 64);
        if (IsWindowVisible(candidate) && lstrcmpiW(name, s->className) == 0) {
          s->found = candidate;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Presses Show Details... (the box's Help button) and returns the details window's text,
// with its line ends as LF, after closing that window.
std::wstring ReadDetails(const std::wstring& expected) {
  HWND box = WaitForMessage(expected);
  HWND button = GetDlgItem(box, IDHELP);
  if (button == nullptr || WithoutAccessKeys(TextOf(button)) != L"Show Details...") {
    Fail("the message has no Show Details... button");
  }
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  const DWORD start = GetTickCount();
  HWND details = nullptr;
  while ((details = ShownWindowOfClass(L"HangarbroomDetails")) == nullptr) {
    if (GetTickCount() - start > 10000) {
      Fail("Show Details... opens no window");
    }
    Sleep(50);
  }
  HWND lines = FindChild(details, L"Edit", L"");
  const LRESULT length = SendMessageW(lines, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      SendMessageW(lines, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  PostMessageW(details, WM_CLOSE, 0, 0);
  while (IsWindow(details) && IsWindowVisible(details)) {
    if (GetTickCount() - start > kTimeoutMs) {
      Fail("the details window stays");
    }
    Sleep(20);
  }
  std::wstring plain;
  for (const wchar_t c : text) {
    if (c != L'\r') {
      plain += c;
    }
  }
  return plain;
}

void AnswerMessage(const std::wstring& expected, const std::string& button) {
  HWND box = WaitForMessage(expected);
  const std::wstring text = TextOf(GetDlgItem(box, 0xFFFF));
  const int id = button == "yes" ? IDYES : button == "no" ? IDNO : IDOK;
  HWND control = GetDlgItem(box, id);
  if (control == nullptr) {
    Fail("the message has no " + button + " button: " + Narrow(text, CP_UTF8));
  }
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
  const DWORD start = GetTickCount();
  while (IsWindow(box) && IsWindowVisible(box)) {
    if (GetTickCount() - start > kTimeoutMs) {
      Fail("the message stays: " + Narrow(text, CP_UTF8));
    }
    Sleep(20);
  }
}

void Put32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out += static_cast<char>((value >> shift) & 0xFF);
  }
}

std::uint32_t Crc(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) {
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

void Chunk(std::string& png, const char* type, const std::string& data) {
  Put32(png, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  png += typed;
  Put32(png, Crc(typed));
}

// A PNG of rows of RGB pixels, its image data in stored (uncompressed) deflate blocks.
void WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgb) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(rgb.data()) + static_cast<std::size_t>(y) * width * 3,
               static_cast<std::size_t>(width) * 3);
  }
  std::string zlib = "\x78\x01";
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const std::size_t size = std::min<std::size_t>(65535, raw.size() - at);
    zlib += static_cast<char>(at + size >= raw.size() ? 1 : 0);
    zlib += static_cast<char>(size & 0xFF);
    zlib += static_cast<char>(size >> 8);
    zlib += static_cast<char>(~size & 0xFF);
    zlib += static_cast<char>((~size >> 8) & 0xFF);
    zlib.append(raw, at, size);
    if (raw.empty()) {
      break;
    }
  }
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char c : raw) {
    a = (a + static_cast<unsigned char>(c)) % 65521;
    b = (b + a) % 65521;
  }
  Put32(zlib, (b << 16) | a);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", zlib);
  Chunk(png, "IEND", "");
  std::ofstream(path, std::ios::binary) << png;
}

std::string Numbers(const RECT& r);

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// The window as the screen shows it.
Pixels Capture(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  Pixels shot;
  shot.width = frame.right - frame.left;
  shot.height = frame.bottom - frame.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = shot.width;
  info.bmiHeader.biHeight = -shot.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, shot.width, shot.height, screen, frame.left, frame.top, SRCCOPY);
  GdiFlush();
  const std::size_t count = static_cast<std::size_t>(shot.width) * shot.height;
  shot.rgb.resize(count * 3);
  const auto* pixels = static_cast<const std::uint8_t*>(bits);
  for (std::size_t i = 0; i < count; ++i) {
    shot.rgb[i * 3] = pixels[i * 4 + 2];
    shot.rgb[i * 3 + 1] = pixels[i * 4 + 1];
    shot.rgb[i * 3 + 2] = pixels[i * 4];
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return shot;
}

void Screenshot(HWND window, const std::string& path) {
  const Pixels shot = Capture(window);
  WritePng(path, shot.width, shot.height, shot.rgb);
}

// Fails when the window as it stands differs from the window drawn again from scratch: what a
// resize moved or changed was left undrawn, or drawn over what was there.
void CheckRedrawn(HWND window) {
  Sleep(700);
  const Pixels before = Capture(window);
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Sleep(700);
  const Pixels after = Capture(window);
  if (before.width != after.width || before.height != after.height) {
    Fail("the window changed its size while it was drawn again");
  }
  int differing = 0;
  RECT box{after.width, after.height, 0, 0};
  for (int y = 0; y < after.height; ++y) {
    for (int x = 0; x < after.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * after.width + x) * 3;
      if (std::equal(before.rgb.begin() + at, before.rgb.begin() + at + 3,
                     after.rgb.begin() + at)) {
        continue;
      }
      ++differing;
      box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
             std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
    }
  }
  if (differing > 0) {
    Fail(std::to_string(differing) + " pixels of " + Narrow(TextOf(window), CP_UTF8) +
         " change when it is drawn again, within " + Numbers(box));
  }
}

// The colour of the point `xPercent` across and `yPercent` down the client area of `control`,
// as 0xRRGGBB.
std::uint32_t ColourAt(HWND control, int xPercent, int yPercent) {
  RECT client{};
  GetClientRect(control, &client);
  POINT at{client.right * xPercent / 100, client.bottom * yPercent / 100};
  at.x = std::min<LONG>(at.x, client.right - 1);
  at.y = std::min<LONG>(at.y, client.bottom - 1);
  ClientToScreen(control, &at);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = 1;
  info.bmiHeader.biHeight = -1;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, 1, 1, screen, at.x, at.y, SRCCOPY);
  GdiFlush();
  const std::uint32_t colour = *static_cast<const std::uint32_t*>(bits) & 0xFFFFFF;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return colour;
}

bool ColoursMatch(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int difference =
        static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (difference > 8 || difference < -8) {
      return false;
    }
  }
  return true;
}

std::string Hex(std::uint32_t colour) {
  char text[8];
  std::snprintf(text, sizeof(text), "%06X", static_cast<unsigned>(colour));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::string Describe(HWND control) {
  return Narrow(ClassOf(control), CP_UTF8) + " \"" +
         Narrow(WithoutAccessKeys(TextOf(control)), CP_UTF8) + "\"";
}

std::string Numbers(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// A few bytes in another process's memory, for the messages that answer through a pointer.
class RemoteMemory {
 public:
  RemoteMemory(HWND window, std::size_t size) : size_(size) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    process_ =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process_ == nullptr || (address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT,
                                                          PAGE_READWRITE)) == nullptr) {
      Fail("cannot reach the program's memory");
    }
  }
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;
  ~RemoteMemory() {
    VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    CloseHandle(process_);
  }
  LPARAM Address() const { return reinterpret_cast<LPARAM>(address_); }
  void Write(const void* bytes, std::size_t size) {
    WriteProcessMemory(process_, address_, bytes, std::min(size, size_), nullptr);
  }
  void Read(void* bytes, std::size_t size) const {
    ReadProcessMemory(process_, address_, bytes, std::min(size, size_), nullptr);
  }

 private:
  std::size_t size_;
  HANDLE process_ = nullptr;
  void* address_ = nullptr;
};

// The size a button asks for its caption, measured by the button in its own font.
SIZE IdealSize(HWND button) {
  RemoteMemory memory(button, sizeof(SIZE));
  SIZE size{0, 0};
  memory.Write(&size, sizeof(size));
  if (!SendMessageW(button, BCM_GETIDEALSIZE, 0, memory.Address())) {
    Fail("the button " + Describe(button) + " does not tell its ideal size");
  }
  memory.Read(&size, sizeof(size));
  return size;
}

void CheckLayout(HWND window) {
  std::vector<std::string> faults;
  struct Search {
    std::vector<HWND> controls;
  } search;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        if (IsWindowVisible(child)) {
          reinterpret_cast<Search*>(data)->controls.push_back(child);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  RECT extent{};
  bool first = true;
  for (HWND control : search.controls) {
    HWND parent = GetParent(control);
    RECT area{};
    GetClientRect(parent, &area);
    MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&area), 2);
    RECT place{};
    GetWindowRect(control, &place);
    if (place.left < area.left || place.top < area.top || place.right > area.right ||
        place.bottom > area.bottom) {
      faults.push_back(Describe(control) + " at " + Numbers(place) + " leaves its parent's " +
                       Numbers(area));
    }
    if (parent == window) {
      if (first) {
        extent = place;
        first = false;
      } else {
        UnionRect(&extent, &extent, &place);
      }
    }
    const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    const bool button = ClassOf(control) == L"Button" && type != BS_GROUPBOX;
    if (button && !TextOf(control).empty()) {
      const SIZE ideal = IdealSize(control);
      if (ideal.cx > place.right - place.left || ideal.cy > place.bottom - place.top) {
        faults.push_back(Describe(control) + " is " + std::to_string(place.right - place.left) +
                         "x" + std::to_string(place.bottom - place.top) + " for a caption of " +
                         std::to_string(ideal.cx) + "x" + std::to_string(ideal.cy));
      }
    }
  }
  if (ClassOf(window) == L"#32770" && !first) {
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const LONG left = extent.left - client.left;
    const LONG right = client.right - extent.right;
    if (right > left + 2) {
      faults.push_back("the box leaves " + std::to_string(right) + " px right of its controls, " +
                       std::to_string(left) + " px left of them");
    }
    HWND owner = GetWindow(window, GW_OWNER);
    if (owner != nullptr && IsWindowVisible(owner)) {
      RECT box{};
      RECT over{};
      GetWindowRect(window, &box);
      GetWindowRect(owner, &over);
      const LONG dx = (box.left + box.right) / 2 - (over.left + over.right) / 2;
      const LONG dy = (box.top + box.bottom) / 2 - (over.top + over.bottom) / 2;
      RECT work{};
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
      const bool atEdge = box.left == work.left || box.top == work.top || box.right == work.right ||
                          box.bottom == work.bottom;
      if ((dx < -2 || dx > 2 || dy < -2 || dy > 2) && !atEdge) {
        faults.push_back("the box at " + Numbers(box) + " is not centred on its owner at " +
                         Numbers(over));
      }
    }
  }
  if (!faults.empty()) {
    std::string all;
    for (const std::string& fault : faults) {
      all += "\n  " + fault;
    }
    Fail("the layout of " + Narrow(TextOf(window), CP_UTF8) + ":" + all);
  }
}

GUITHREADINFO ThreadInfo(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info;
}

// The control of `window`'s thread that has the focus.
HWND FocusOf(HWND window) {
  return ThreadInfo(window).hwndFocus;
}

void WaitForFocus(HWND window, const std::wstring& className) {
  const DWORD start = GetTickCount();
  HWND focus = nullptr;
  while (GetTickCount() - start < 10000) {
    focus = FocusOf(window);
    if (focus != nullptr && IsChild(window, focus) && ClassOf(focus) == className) {
      return;
    }
    Sleep(50);
  }
  Fail("the focus is not on a " + Narrow(className, CP_UTF8) + " of " +
       Narrow(TextOf(window), CP_UTF8) + " but on " +
       (focus == nullptr ? std::string("nothing") : Describe(focus)) + ", in the active window " +
       (ThreadInfo(window).hwndActive == nullptr ? std::string("none")
                                                 : Describe(ThreadInfo(window).hwndActive)));
}

void PressKey(HWND window, const std::string& name) {
  const UINT key = name == "home"     ? VK_HOME
                   : name == "down"   ? VK_DOWN
                   : name == "up"     ? VK_UP
                   : name == "return" ? VK_RETURN
                   : name == "escape" ? VK_ESCAPE
                   : name == "tab"    ? VK_TAB
                                      : 0;
  if (key == 0) {
    Fail("unknown key " + name);
  }
  HWND focus = FocusOf(window);
  if (focus == nullptr) {
    Fail("no control has the focus for the key " + name);
  }
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
  PostMessageW(focus, WM_KEYDOWN, key, scan | 1);
  PostMessageW(focus, WM_KEYUP, key, scan | 1 | (LPARAM{3} << 30));
  Sleep(150);
}

// A key pressed or let go through the input queue, as the keyboard sends it: the input reaches
// the window that has the focus, and Windows marks a key-down while the key is down already as a
// repeat (bit 30) and keeps the key down for GetAsyncKeyState. A posted key message does neither.
void SendKey(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  if (SendInput(1, &input, sizeof(input)) != 1) {
    Fail("cannot send a key");
  }
}

void TypeReturn(bool up) {
  SendKey(VK_RETURN, up);
}

// Return held down on the window's focused control for a second: the press opens the message
// box whose text holds `expected`, the keyboard's repeats (thirty a second) and the release land
// on the box. Fails when the box takes them.
void HoldReturn(HWND window, const std::wstring& expected) {
  SetForegroundWindow(window);
  if (FocusOf(window) == nullptr) {
    Fail("no control has the focus for the held Return");
  }
  TypeReturn(false);
  HWND box = WaitForMessage(expected);
  const std::wstring text = TextOf(GetDlgItem(box, 0xFFFF));
  for (int i = 0; i < 30 && IsWindow(box); ++i) {
    TypeReturn(false);
    Sleep(33);
  }
  TypeReturn(true);
  Sleep(700);
  if (!IsWindow(box) || !IsWindowVisible(box)) {
    Fail("a held Return answered the message: " + Narrow(text, CP_UTF8));
  }
}

// A fresh press of Return on the message box whose text holds `expected`; fails unless the box
// closes on it.
void PressReturn(const std::wstring& expected) {
  HWND box = WaitForMessage(expected);
  const std::wstring text = TextOf(GetDlgItem(box, 0xFFFF));
  SetForegroundWindow(box);
  TypeReturn(false);
  TypeReturn(true);
  const DWORD start = GetTickCount();
  while (IsWindow(box) && IsWindowVisible(box)) {
    if (GetTickCount() - start > kTimeoutMs) {
      Fail("a fresh Return does not answer the message: " + Narrow(text, CP_UTF8));
    }
    Sleep(20);
  }
}

bool SeveralAtOnce(HWND list) {
  return (GetWindowLongW(list, GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0;
}

// The selected lines of `list`, top to bottom.
std::vector<LRESULT> SelectedLines(HWND list) {
  if (!SeveralAtOnce(list)) {
    const LRESULT row = SendMessageW(list, LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? std::vector<LRESULT>() : std::vector<LRESULT>{row};
  }
  const LRESULT count = SendMessageW(list, LB_GETSELCOUNT, 0, 0);
  if (count <= 0) {
    return {};
  }
  // The system carries the array back from the list's process, as it does LB_GETTEXT's text.
  std::vector<int> rows(static_cast<std::size_t>(count));
  SendMessageW(list, LB_GETSELITEMS, static_cast<WPARAM>(count),
               reinterpret_cast<LPARAM>(rows.data()));
  return std::vector<LRESULT>(rows.begin(), rows.end());
}

void Select(HWND list, LRESULT row) {
  if (!SeveralAtOnce(list)) {
    if (SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0) == LB_ERR) {
      Fail("cannot select line " + std::to_string(row));
    }
    return;
  }
  if (SendMessageW(list, LB_SETSEL, FALSE, -1) == LB_ERR ||
      SendMessageW(list, LB_SETSEL, TRUE, row) == LB_ERR) {
    Fail("cannot select line " + std::to_string(row));
  }
  SendMessageW(list, LB_SETANCHORINDEX, static_cast<WPARAM>(row), 0);
  SendMessageW(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), FALSE);
}

// A chord such as ctrl+space typed through the input queue into `window`'s focused control:
// the modifiers go down, the key is pressed and let go, the modifiers come up.
void TypeChord(HWND window, const std::string& chord) {
  std::vector<WORD> keys;
  std::stringstream parts(chord);
  std::string part;
  while (std::getline(parts, part, '+')) {
    const WORD key = part == "shift"   ? VK_SHIFT
                     : part == "ctrl"  ? VK_CONTROL
                     : part == "down"  ? VK_DOWN
                     : part == "up"    ? VK_UP
                     : part == "home"  ? VK_HOME
                     : part == "end"   ? VK_END
                     : part == "space" ? VK_SPACE
                     : part == "a"     ? static_cast<WORD>('A')
                                       : 0;
    if (key == 0) {
      Fail("unknown key " + part + " in " + chord);
    }
    keys.push_back(key);
  }
  SetForegroundWindow(window);
  if (FocusOf(window) == nullptr) {
    Fail("no control has the focus for " + chord);
  }
  for (const WORD key : keys) {
    SendKey(key, false);
  }
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    SendKey(*key, true);
  }
  Sleep(150);
}

// Fails unless the rows of `list` that `window` shows in the highlight colour are exactly the
// selected rows among those shown: each line is drawn as selected or not, whatever drew it last.
void CheckHighlighted(HWND window, HWND list) {
  Sleep(300);
  const Pixels shot = Capture(window);
  RECT frame{};
  GetWindowRect(window, &frame);
  RECT area{};
  GetClientRect(list, &area);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  const LRESULT height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
  std::vector<LRESULT> drawn;
  LRESULT row = top;
  for (; row < count && (row - top + 1) * height <= area.bottom; ++row) {
    // Right of any title, inside the focus rectangle.
    POINT at{area.right - 4, static_cast<LONG>((row - top) * height + height / 2)};
    ClientToScreen(list, &at);
    const std::size_t pixel =
        (static_cast<std::size_t>(at.y - frame.top) * shot.width + (at.x - frame.left)) * 3;
    if (RGB(shot.rgb[pixel], shot.rgb[pixel + 1], shot.rgb[pixel + 2]) == highlight) {
      drawn.push_back(row);
    }
  }
  std::vector<LRESULT> selected;
  for (const LRESULT line : SelectedLines(list)) {
    if (line >= top && line < row) {
      selected.push_back(line);
    }
  }
  if (drawn != selected) {
    Fail("of the lines " + std::to_string(top) + " to " + std::to_string(row - 1) + ", " +
         std::to_string(drawn.size()) + " are drawn selected, " + std::to_string(selected.size()) +
         " are selected");
  }
}

// Answers message boxes by the table `f` holds from its second field on: LAST BUTTON, then
// pairs of TEXT BUTTON; the box holding LAST is the last answered.
void AnswerUntil(const std::vector<std::string>& f) {
  while (true) {
    HWND box = WaitForWindow(kMessageTitle);
    const std::wstring text = TextOf(GetDlgItem(box, 0xFFFF));
    std::size_t match = 1;
    while (match < f.size() && text.find(Wide(f[match])) == std::wstring::npos) {
      match += 2;
    }
    if (match >= f.size()) {
      Fail("unexpected message: " + Narrow(text, CP_UTF8));
    }
    AnswerMessage(Wide(f[match]), f[match + 1]);
    if (match == 1) {
      return;
    }
  }
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  std::string field;
  while (std::getline(stream, field, '\t')) {
    fields.push_back(field);
  }
  return fields;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    Fail("usage: window-driver SCRIPT");
  }
  std::ifstream script(argv[1]);
  if (!script) {
    Fail(std::string("cannot read ") + argv[1]);
  }
  HWND window = nullptr;
  std::string line;
  while (std::getline(script, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    const std::vector<std::string> f = Fields(line);
    if (f.empty() || f[0].empty() || f[0][0] == '#') {
      continue;
    }
    const std::string& command = f[0];
    auto need = [&](std::size_t count) {
      if (f.size() != count + 1) {
        Fail("wrong fields: " + line);
      }
      if (command != "window" && command != "gone" && command != "count" && command != "message" &&
          command != "details" && command != "enter" && command != "shows" && command != "sleep" &&
          command != "layout" && window == nullptr) {
        Fail("no window for: " + line);
      }
    };
    if (command == "window") {
      need(1);
      window = WaitForWindow(Wide(f[1]));
    } else if (command == "gone") {
      need(1);
      WaitGone(Wide(f[1]));
    } else if (command == "count") {
      need(2);
      Sleep(300);
      const std::size_t shown = ShownWindows(Wide(f[1])).size();
      if (shown != std::stoul(f[2])) {
        Fail(std::to_string(shown) + " windows " + f[1] + " are shown, not " + f[2]);
      }
    } else if (command == "message") {
      need(2);
      AnswerMessage(Wide(f[1]), f[2]);
    } else if (command == "shown") {
      need(1);
      const DWORD start = GetTickCount();
      while (FindChild(window, L"", Wide(f[1])) == nullptr) {
        if (GetTickCount() - start > kTimeoutMs) {
          Fail("the window shows no " + f[1]);
        }
        Sleep(50);
      }
    } else if (command == "shows") {
      need(1);
      WaitForMessage(Wide(f[1]));
    } else if (command == "hold") {
      need(1);
      HoldReturn(window, Wide(f[1]));
    } else if (command == "enter") {
      need(1);
      PressReturn(Wide(f[1]));
    } else if (command == "details") {
      need(2);
      std::ofstream(f[2], std::ios::binary) << Narrow(ReadDetails(Wide(f[1])), CP_ACP);
    } else if (command == "settext") {
      need(2);
      HWND control = FindChild(window, Wide(f[1]), L"");
      if (control == nullptr) {
        Fail("no " + f[1] + " in the window");
      }
      SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(f[2]).c_str()));
    } else if (command == "click") {
      need(1);
      HWND control = FindChild(window, L"Button", Wide(f[1]));
      if (control == nullptr) {
        Fail("no button " + f[1]);
      }
      Press(window, control);
    } else if (command == "command") {
      need(1);
      PostMessageW(window, WM_COMMAND, MAKEWPARAM(std::stoi(f[1]), 0), 0);
    } else if (command == "select") {
      need(2);
      HWND list = FindChild(window, Wide(f[1]), L"");
      if (list == nullptr) {
        Fail("no " + f[1] + " in the window");
      }
      Select(list, std::stol(f[2]));
    } else if (command == "list") {
      need(2);
      HWND list = FindChild(window, Wide(f[1]), L"");
      if (list == nullptr) {
        Fail("no " + f[1] + " in the window");
      }
      std::ofstream out(f[2], std::ios::binary);
      const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1,
                          L'\0');
        const LRESULT size =
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(size > 0 ? size : 0));
        out << Narrow(text, CP_ACP) << '\n';
      }
    } else if (command == "close") {
      need(0);
      PostMessageW(window, WM_CLOSE, 0, 0);
    } else if (command == "shot") {
      need(1);
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      Sleep(500);
      Screenshot(window, f[1]);
    } else if (command == "focus") {
      need(1);
      WaitForFocus(window, Wide(f[1]));
    } else if (command == "key") {
      need(1);
      PressKey(window, f[1]);
    } else if (command == "selected") {
      if (f.size() < 3 || window == nullptr) {
        Fail("wrong fields: " + line);
      }
      HWND list = FindChild(window, Wide(f[1]), L"");
      if (list == nullptr) {
        Fail("no " + f[1] + " in the window");
      }
      std::vector<LRESULT> expected;
      for (std::size_t i = 2; i < f.size(); ++i) {
        expected.push_back(std::stol(f[i]));
      }
      const std::vector<LRESULT> rows = SelectedLines(list);
      if (rows != expected) {
        auto joined = [](const std::vector<LRESULT>& lines) {
          std::string text;
          for (const LRESULT row : lines) {
            text += (text.empty() ? "" : " ") + std::to_string(row);
          }
          return text.empty() ? std::string("none") : text;
        };
        Fail("the selected lines are " + joined(rows) + ", not " + joined(expected));
      }
    } else if (command == "highlighted") {
      need(1);
      HWND list = FindChild(window, Wide(f[1]), L"");
      if (list == nullptr) {
        Fail("no " + f[1] + " in the window");
      }
      CheckHighlighted(window, list);
    } else if (command == "type") {
      if (f.size() < 2 || window == nullptr) {
        Fail("wrong fields: " + line);
      }
      for (std::size_t i = 1; i < f.size(); ++i) {
        TypeChord(window, f[i]);
      }
    } else if (command == "answer") {
      if (f.size() < 3 || f.size() % 2 == 0) {
        Fail("wrong fields: " + line);
      }
      AnswerUntil(f);
    } else if (command == "pick") {
      need(2);
      HWND list = FindChild(window, Wide(f[1]), L"");
      if (list == nullptr) {
        Fail("no " + f[1] + " in the window");
      }
      Select(list, std::stol(f[2]));
      PostMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
    } else if (command == "pixel" || command == "nopixel") {
      need(4);
      HWND control = FindChild(window, Wide(f[1]), L"");
      if (control == nullptr) {
        Fail("no " + f[1] + " in the window");
      }
      const std::uint32_t wanted = static_cast<std::uint32_t>(std::stoul(f[4], nullptr, 16));
      const int x = std::stoi(f[2]);
      const int y = std::stoi(f[3]);
      if (command == "nopixel") {
        Sleep(300);
        if (ColoursMatch(ColourAt(control, x, y), wanted)) {
          Fail(f[1] + " shows " + f[4] + " at " + f[2] + "%," + f[3] + "%");
        }
        continue;
      }
      const DWORD start = GetTickCount();
      std::uint32_t seen = ColourAt(control, x, y);
      while (!ColoursMatch(seen, wanted)) {
        if (GetTickCount() - start > kTimeoutMs / 4) {
          Fail(f[1] + " shows " + Hex(seen) + ", not " + f[4] + ", at " + f[2] + "%," + f[3] + "%");
        }
        Sleep(50);
        seen = ColourAt(control, x, y);
      }
    } else if (command == "typetime") {
      need(2);
      HWND box = FindChild(window, Wide(f[1]), L"");
      if (box == nullptr) {
        Fail("no " + f[1] + " in the window");
      }
      // WM_SETTEXT returns once the change has been handled and the list drawn.
      auto timed = [box](const std::wstring& text) {
        LARGE_INTEGER frequency{};
        LARGE_INTEGER start{};
        LARGE_INTEGER end{};
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&start);
        SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        QueryPerformanceCounter(&end);
        return static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 /
               static_cast<double>(frequency.QuadPart);
      };
      const std::wstring text = Wide(f[2]);
      std::vector<double> keystrokes;
      for (std::size_t length = 1; length <= text.size(); ++length) {
        keystrokes.push_back(timed(text.substr(0, length)));
      }
      const double clear = timed(L"");
      std::sort(keystrokes.begin(), keystrokes.end());
      std::printf("filter_keystroke_ms: %.2f (min %.2f, max %.2f)\nfilter_clear_ms: %.2f\n",
                  keystrokes[keystrokes.size() / 2], keystrokes.front(), keystrokes.back(), clear);
      std::fflush(stdout);
    } else if (command == "resize") {
      need(2);
      RECT frame{};
      GetWindowRect(window, &frame);
      SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + std::stoi(f[1]),
                   frame.bottom - frame.top + std::stoi(f[2]), SWP_NOMOVE | SWP_NOZORDER);
    } else if (command == "redrawn") {
      need(0);
      CheckRedrawn(window);
    } else if (command == "layout") {
      need(1);
      // A moment for the window to settle in its final place and size.
      WaitForWindow(Wide(f[1]));
      Sleep(300);
      CheckLayout(WaitForWindow(Wide(f[1])));
    } else if (command == "sleep") {
      need(1);
      Sleep(static_cast<DWORD>(std::stoul(f[1])));
    } else {
      Fail("unknown command: " + line);
    }
  }
  return 0;
}
