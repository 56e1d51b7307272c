// PreviewController: the worker, its cancellation and the hand-over to the window thread.
#include "controller/preview_controller.h"

#include <utility>

#include "forms/preview_pane.h"

namespace hb {

// Brings the picture of the selected variant to the pane without holding up the window. Select
// numbers each change of selection and leaves a request; Work loads it on the worker, stores the
// result and wakes the window, whose Deliver shows it if the number is still current. The mutex
// guards the request and the result, while the number and the stop flag are atomic so that a
// running load can poll them without it.
std::string PreviewCaption(const SelectionController& selection, std::size_t line) {
  if (std::string status = selection.StatusOf(line); !status.empty()) {
    return status;
  }
  const AircraftEntry* entry = selection.EntryOf(line);
  return entry != nullptr ? entry->Title : std::string();
}

PreviewController::PreviewController(FileSystem& fs, const SelectionController& selection,
                                     PreviewView& view, PictureLoader loader)
    : fs_(fs), selection_(selection), view_(view), loader_(std::move(loader)) {}

PreviewController::~PreviewController() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, or the worker could test the flag, miss the notification and then sleep
    // forever while the join waits.
    stopping_ = true;
    request_.reset();
  }
  wake_.notify_all();
  if (worker_.joinable()) {
    worker_.join();
  }
}

void PreviewController::Select(std::optional<std::size_t> line) {
  const AircraftEntry* entry = line ? selection_.EntryOf(*line) : nullptr;
  // A filter that keeps the selected line selects it again: its picture stays.
  if (entry != nullptr && selected_ && *entry == *selected_) {
    return;
  }
  // Raising the number is what cancels a running load, so it comes before either branch, even when
  // nothing is selected.
  const std::uint64_t generation = ++generation_;
  if (entry == nullptr) {
    selected_.reset();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      request_.reset();
    }
    view_.ShowPictureText("");
    view_.ShowCaption("");
    return;
  }
  selected_ = *entry;
  view_.ShowCaption(PreviewCaption(selection_, *line));
  Request request{*entry, generation};
  if (!fs_.ConcurrentReads()) {
    Show(Load(request));
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces a request the worker has not taken yet: of several quick selections only the last
    // is loaded.
    request_ = std::move(request);
    if (!worker_.joinable()) {
      worker_ = std::thread([this] { Work(); });
    }
  }
  wake_.notify_one();
}

void PreviewController::Deliver() {
  std::optional<Result> result;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    result.swap(result_);
  }
  // The selection may have moved on after the worker stored its result: number 5 is dropped once 6
  // is current.
  if (result && result->generation == generation_) {
    Show(result->picture);
  }
}

std::optional<Picture> PreviewController::Load(const Request& request) const {
  const std::uint64_t generation = request.generation;
  const PictureCancelled cancelled = [this, generation] {
    return stopping_ || generation_ != generation;
  };
  // Whatever the loader throws, the pane says "No picture" and the program goes on.
  try {
    return loader_(request.entry, cancelled);
  } catch (...) {
    return std::nullopt;
  }
}

void PreviewController::Show(const std::optional<Picture>& picture) {
  // A loader's picture whose pixels do not fill it is none: drawing it would read past them.
  if (picture && picture->width > 0 && picture->height > 0 &&
      picture->rgba.size() == static_cast<std::size_t>(picture->width) * picture->height * 4) {
    view_.ShowPicture(*picture);
  } else {
    view_.ShowPictureText(forms::kNoPicture);
  }
}

void PreviewController::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || request_; });
    if (stopping_) {
      return;
    }
    const Request request = std::move(*request_);
    request_.reset();
    // Released for the load, so Select and the destructor need not wait for a slow picture.
    lock.unlock();
    std::optional<Picture> picture = Load(request);
    lock.lock();
    if (stopping_) {
      return;
    }
    if (request.generation != generation_) {
      continue;
    }
    result_ = Result{std::move(picture), request.generation};
    lock.unlock();
    // Called without the mutex, since Deliver locks it and a view may react at once.
    view_.WakeForPicture();
    lock.lock();
  }
}

}  // namespace hb
