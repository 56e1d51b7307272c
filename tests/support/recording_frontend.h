// RecordingFrontend: a Frontend that keeps a transcript of every call, in lines that read like
// what a user would see, and answers questions from a script so no test blocks on a dialog.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/frontend.h"

namespace hb::test {

class RecordingFrontend : public Frontend {
 public:
  void ShowProgress() override;
  void SetProgressRange(int minimum, int maximum) override;
  void StepProgress() override;
  void SetStatus(const std::string& text) override;
  void SetCurrentItem(const std::string& text) override;
  void CloseProgress() override;

  void ClearList() override;
  void AppendTitle(const std::string& title) override;

  bool ShowMessage(MessageKind kind, const std::string& text, const MessageDetail& detail) override;
  void Yield() override;

  // Answers for the next questions, in order; an unscripted question is answered No.
  void Answer(std::initializer_list<bool> next) { answers.insert(answers.end(), next); }
  // The transcript without the list lines ("list: ..."), for progress-protocol tests.
  std::vector<std::string> ProgressTranscript() const;
  // Only the lines that start with one of `prefixes`.
  std::vector<std::string> Lines(std::initializer_list<const char*> prefixes) const;

  std::vector<std::string> transcript;
  std::vector<std::string> list;  // the aircraft list as the user would see it
  std::deque<bool> answers;
  // The line selected in that list, -1 for none; ClearList clears it, as a rebuild clears the
  // window's selection.
  int selected = -1;
  int yields = 0;
  // Run at each yield: what a user does while a walk lets events through.
  std::function<void()> onYield;
  int progressValue = 0;
  bool progressShown = false;
  // Details of the message boxes in order, as DetailText gives them (empty when a box had none).
  std::vector<std::string> details;
};

}  // namespace hb::test
