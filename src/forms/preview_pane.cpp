// The picture pane's place beside the aircraft list.
#include "forms/preview_pane.h"

#include "forms/program_forms.h"

namespace hb::forms {

PreviewPlaces PlacePreview(int growX, int growY, const std::function<int(int)>& pixels) {
  PreviewPlaces places;
  const int gap = pixels(kPreviewGap);
  const int whole = pixels(kPreviewWidening);
  if (growX < whole) {
    places.listGrowX = growX;
    return places;
  }
  places.shown = true;
  const int rest = growX - whole;
  places.listGrowX = rest / 2;
  const int paneWidth = pixels(kPreviewWidth) + rest - rest / 2;
  // Level with the list inside its frame, the caption's line under the picture.
  const Form& form = SelectionForm();
  const Control& frame = form.Find("aircraftFrame");
  const Control& list = form.Find("aircraftList");
  const int x = pixels(frame.place.x + frame.place.width) + places.listGrowX + gap;
  const int top = pixels(frame.place.y + list.place.y);
  const int captionHeight = pixels(255);
  const int bottom = pixels(frame.place.y + list.place.y + list.place.height) + growY;
  places.caption = {x, bottom - captionHeight, paneWidth, captionHeight};
  places.picture = {x, top, paneWidth, bottom - captionHeight - pixels(60) - top};
  return places;
}

}  // namespace hb::forms
