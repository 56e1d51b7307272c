// RecordingFrontend: transcript lines such as "status: Gathering Information" or
// "ask: Confirm to delete the selected aircraft's files? -> Yes".
#include "support/recording_frontend.h"

namespace hb::test {

void RecordingFrontend::ShowProgress() {
  progressShown = true;
  progressValue = 0;
  transcript.push_back("progress: show");
}

// The value restarts at 0 whatever the minimum is: after a range of 5..10 the first step is still
// recorded as "step: 1".
void RecordingFrontend::SetProgressRange(int minimum, int maximum) {
  progressValue = 0;
  transcript.push_back("range: " + std::to_string(minimum) + ".." + std::to_string(maximum));
}

void RecordingFrontend::StepProgress() {
  ++progressValue;
  transcript.push_back("step: " + std::to_string(progressValue));
}

void RecordingFrontend::SetStatus(const std::string& text) {
  transcript.push_back("status: " + text);
}

void RecordingFrontend::SetCurrentItem(const std::string& text) {
  transcript.push_back("item: " + text);
}

void RecordingFrontend::CloseProgress() {
  progressShown = false;
  transcript.push_back("progress: close");
}

void RecordingFrontend::ClearList() {
  list.clear();
  // An index into the emptied list would point at nothing, so the selection goes with the titles.
  selected = -1;
  transcript.push_back("list: clear");
}

void RecordingFrontend::AppendTitle(const std::string& title) {
  list.push_back(title);
  transcript.push_back("list: + " + title);
}

// Answers a question from the front of the answers queue, using up one entry each time, so a test
// must queue them in the order the questions come. Other kinds leave the queue alone and return
// false.
bool RecordingFrontend::ShowMessage(MessageKind kind, const std::string& text,
                                    const MessageDetail& detail) {
  // Stored for each message before its kind is looked at, so details has one entry per message, in
  // order.
  details.push_back(DetailText(detail));
  switch (kind) {
    case MessageKind::kQuestion: {
      // With the queue empty, a question is answered No.
      bool yes = false;
      if (!answers.empty()) {
        yes = answers.front();
        answers.pop_front();
      }
      transcript.push_back("ask: " + text + (yes ? " -> Yes" : " -> No"));
      return yes;
    }
    case MessageKind::kInformation:
      transcript.push_back("inform: " + text);
      return false;
    case MessageKind::kExclamation:
      transcript.push_back("warn: " + text);
      return false;
    case MessageKind::kCritical:
      transcript.push_back("error: " + text);
      return false;
  }
  return false;
}

void RecordingFrontend::Yield() {
  ++yields;
  // Calling an empty std::function throws, so the hook is optional only because of this test.
  if (onYield) {
    onYield();
  }
}

std::vector<std::string> RecordingFrontend::ProgressTranscript() const {
  std::vector<std::string> out;
  for (const std::string& line : transcript) {
    // rfind with position 0 can match only at the start, so a line with "list: " further in is
    // kept.
    if (line.rfind("list: ", 0) != 0) {
      out.push_back(line);
    }
  }
  return out;
}

std::vector<std::string> RecordingFrontend::Lines(
    std::initializer_list<const char*> prefixes) const {
  std::vector<std::string> out;
  for (const std::string& line : transcript) {
    for (const char* prefix : prefixes) {
      if (line.rfind(prefix, 0) == 0) {
        out.push_back(line);
        // Stops at the first prefix that fits, so a line matching two of them is listed once. The
        // result keeps the transcript's order, not that of the prefixes.
        break;
      }
    }
  }
  return out;
}

}  // namespace hb::test
