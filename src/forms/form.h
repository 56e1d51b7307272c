// The toolkit-free description of a window: its caption, client size, border and boxes, menus
// and controls, every length in twips. The Qt windows and the Win32 windows both draw from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hb::forms {

// 15 twips make a pixel at 96 dpi.
inline constexpr int kTwipsPerInch = 1440;

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct Font {
  double points = 8.25;
  bool bold = false;
  bool italic = false;
};

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

enum class ControlKind {
  kLabel,
  kFrame,  // a group box; controls naming it as parent are placed inside it
  kOption,
  kButton,
  kTextBox,
  kFilterBox,  // a text box with a grey hint while empty
  kDriveList,
  kFolderList,
  kListBox,
  kProgressBar,
};

// How a control follows a window that is larger than its classic client size.
struct Anchor {
  bool growX = false;
  bool growY = false;
  bool moveX = false;
  bool moveY = false;
};

struct Control {
  ControlKind kind = ControlKind::kLabel;
  std::string name;          // the name the code knows it by (the Qt object name)
  std::string caption;       // the text it shows; a hint for a filter box
  std::string parent;        // a frame's name, or empty for the client area
  Rect place;                // within the parent, classic size
  std::optional<Font> font;  // the window's font when unset
  int tabIndex = -1;         // -1 for a control that takes no focus
  bool centred = false;
  bool wraps = false;
  // A one-line label whose text may be wider than its classic size with a substitute font.
  bool fitsText = false;
  std::optional<Rgb> textColour;
  std::optional<Rgb> backColour;  // unset: the parent's background
  bool transparent = false;
  Anchor anchor;
};

struct MenuItem {
  std::string name;
  std::string caption;  // with an & before the access key
  // A check mark shows whether it is on.
  bool checkable = false;
};

struct Menu {
  std::string name;
  std::string caption;  // with an & before the access key
  std::vector<MenuItem> items;
};

enum class Border { kNone, kFixedDialog, kSizable };

struct Boxes {
  bool closeBox = false;
  bool minimiseBox = false;
  bool maximiseBox = false;
  bool inTaskbar = false;
};

struct Form {
  std::string name;
  std::string caption;
  // The client area: below the menu bar, inside the borders. A window without a border is all
  // client area.
  int clientWidth = 0;
  int clientHeight = 0;
  Border border = Border::kFixedDialog;
  Boxes boxes;
  Font font;
  std::vector<Menu> menus;
  std::vector<Control> controls;  // in creation order: a frame before what it holds

  // The control named `name`; throws std::out_of_range when there is none.
  const Control& Find(const std::string& name) const;
  // The controls that take the focus, in tab order.
  std::vector<const Control*> TabOrder() const;
};

// `caption` with an & before its first letter or digit, an & of its own doubled.
std::string WithAccessKey(const std::string& caption);

// `caption` as shown: one & of each pair kept, a single & (the access key's mark) left out.
std::string WithoutAccessKey(const std::string& caption);

// Where a control is drawn in a client area `growX` by `growY` twips larger than the classic
// one. Option buttons are drawn 600 twips wider and 300 high from the same top: their classic
// sizes clip the text on today's fonts.
Rect DrawnPlace(const Control& control, int growX = 0, int growY = 0);

}  // namespace hb::forms
