// The picture pane's place: none until it fits whole, then beside the list at its classic width,
// sharing what is wider still; always right of the list's frame and inside the window.
#include "forms/preview_pane.h"

#include <gtest/gtest.h>

#include "forms/program_forms.h"

namespace {

using hb::forms::kPreviewWidening;
using hb::forms::kPreviewWidth;

TEST(PreviewPane, IsShownOnceItFitsWholeAndThenSharesTheWidth) {
  struct Case {
    int growX;
    bool shown;
    int paneWidth;
    int listGrowX;
  };
  const Case cases[] = {
      {0, false, 0, 0},
      {1000, false, 0, 1000},  // the list grows as it always has
      {kPreviewWidening - 1, false, 0, kPreviewWidening - 1},
      {kPreviewWidening, true, kPreviewWidth, 0},
      {kPreviewWidening + 1001, true, kPreviewWidth + 501, 500},
  };
  const hb::forms::Form& form = hb::forms::SelectionForm();
  const hb::forms::Rect list = hb::forms::DrawnPlace(form.Find("aircraftList"));
  const hb::forms::Rect frame = hb::forms::DrawnPlace(form.Find("aircraftFrame"));
  for (const Case& c : cases) {
    for (const int growY : {0, 700}) {
      // In twips, so that the places compare with the form's.
      const hb::forms::PreviewPlaces places =
          hb::forms::PlacePreview(c.growX, growY, [](int twips) { return twips; });
      EXPECT_EQ(places.shown, c.shown) << c.growX;
      EXPECT_EQ(places.listGrowX, c.listGrowX) << c.growX;
      if (!c.shown) {
        continue;
      }
      EXPECT_EQ(places.picture.width, c.paneWidth) << c.growX;
      EXPECT_EQ(places.caption.width, c.paneWidth) << c.growX;
      const int frameRight = frame.x + frame.width + places.listGrowX;
      EXPECT_EQ(places.picture.x, frameRight + hb::forms::kPreviewGap) << c.growX;
      // The same margin right of the pane as right of the classic frame.
      EXPECT_EQ(places.picture.x + places.picture.width,
                form.clientWidth + c.growX - (form.clientWidth - frame.x - frame.width))
          << c.growX;
      EXPECT_EQ(places.picture.y, frame.y + list.y) << c.growX;
      EXPECT_LT(places.picture.y + places.picture.height, places.caption.y) << c.growX;
      EXPECT_EQ(places.caption.y + places.caption.height, frame.y + list.y + list.height + growY)
          << c.growX;
    }
  }
}

}  // namespace
