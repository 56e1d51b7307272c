// PreviewController: the picture pane beside the aircraft list, behind both window sets. A new
// selection starts its variant's picture loading on one worker thread, which a later selection
// cancels; the window is woken to take the result on its own thread, and a result that a newer
// selection has outdated is dropped there. On a file system that cannot be read from two threads
// the picture is loaded on the window thread instead.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "controller/selection_controller.h"
#include "platform/file_system.h"
#include "preview/variant_picture.h"
#include "simcfg/aircraft_entry.h"

namespace hb {

// What the pane shows for a variant: LoadVariantPicture in the programs, a fake in the tests.
using PictureLoader = std::function<Picture(const AircraftEntry&, const PictureCancelled&)>;

// What the controller asks of the window that holds the pane.
class PreviewView {
 public:
  virtual ~PreviewView() = default;
  // Called on the worker thread: the window thread is to call PreviewController::Deliver soon.
  virtual void WakeForPicture() = 0;
  virtual void ShowPicture(const Picture& picture) = 0;
  // A text in the picture's place: "No picture", or nothing while no line is selected.
  virtual void ShowPictureText(const std::string& text) = 0;
  // The one line under the picture.
  virtual void ShowCaption(const std::string& text) = 0;
};

// The line under the picture of the variant on list line `line`.
std::string PreviewCaption(const SelectionController& selection, std::size_t line);

class PreviewController {
 public:
  PreviewController(FileSystem& fs, const SelectionController& selection, PreviewView& view,
                    PictureLoader loader);
  // Cancels the load under way and waits for the loader to return: it reads through the
  // program's file system, which must not go while it does.
  ~PreviewController();
  PreviewController(const PreviewController&) = delete;
  PreviewController& operator=(const PreviewController&) = delete;

  // The window's selected line changed (to none, or to a line of the list).
  void Select(std::optional<std::size_t> line);
  // On the window thread, once woken: shows the picture of the line selected last, if it is in.
  void Deliver();

 private:
  struct Request {
    AircraftEntry entry;
    std::uint64_t generation = 0;
  };
  struct Result {
    std::optional<Picture> picture;  // none: "No picture"
    std::uint64_t generation = 0;
  };

  // The picture of `request`, or none when the loader fails in any way.
  std::optional<Picture> Load(const Request& request) const;
  void Show(const std::optional<Picture>& picture);
  void Work();

  FileSystem& fs_;
  const SelectionController& selection_;
  PreviewView& view_;
  PictureLoader loader_;
  // Counts the selections; a load whose selection is no longer the last is cancelled, and its
  // result dropped.
  std::atomic<std::uint64_t> generation_{0};
  std::optional<AircraftEntry> selected_;  // the variant of the last selection
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Request> request_;  // the next load for the worker
  std::optional<Result> result_;    // the last load's result, for Deliver
  std::thread worker_;              // started with the first load
};

}  // namespace hb
