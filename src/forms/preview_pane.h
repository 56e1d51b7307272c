// The selection window's picture pane, right of the aircraft list, with a one-line caption
// under the picture. It is no control of the form: at the classic size there is no room for it,
// and the window looks as it always has; a window wider by the pane, or Show Picture, makes the
// room.
#pragma once

#include <functional>

#include "forms/form.h"

namespace hb::forms {

inline constexpr const char* kPreviewPaneName = "previewPane";
inline constexpr const char* kPreviewCaptionName = "previewCaption";
inline constexpr const char* kNoPicture = "No picture";

// The gap between the list's frame and the pane, and the pane's whole width: a 4:3 picture as
// tall as the list.
inline constexpr int kPreviewGap = 120;
inline constexpr int kPreviewWidth = 2880;
// How much wider than its classic size Show Picture makes the window.
inline constexpr int kPreviewWidening = kPreviewGap + kPreviewWidth;

struct PreviewPlaces {
  bool shown = false;
  // What the aircraft frame and list grow by, in place of the window's whole extra width.
  int listGrowX = 0;
  Rect picture;  // in the client area
  Rect caption;
};

// Where the pane goes in a selection window `growX` by `growY` larger than its classic client
// area, and how much of growX is left to the list. `pixels` turns twips into the unit of growX
// and growY, which the places come in too. Until the pane's whole width fits, the list takes
// the extra width as it always has; from there the pane is shown beside the list at its classic
// width, and the two share what is wider still half and half.
PreviewPlaces PlacePreview(int growX, int growY, const std::function<int(int)>& pixels);

}  // namespace hb::forms
