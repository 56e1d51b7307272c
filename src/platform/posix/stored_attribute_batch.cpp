// AskStoredAttributes.
#include "platform/posix/stored_attribute_batch.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/posix/dos_attributes.h"
#include "platform/worker_threads.h"

namespace hb {

namespace {

// Below this many queries a thread costs more than it saves.
constexpr std::size_t kEntriesPerThread = 1024;

// Only one listing at a time shares its queries out: the walk's threads list their branches
// side by side already, and a thread of their own each would only crowd the machine.
std::atomic<bool> sharing{false};

void Answer(int folderFd, const std::string& folder, const std::vector<const char*>& names,
            std::vector<StoredAnswer>& answers, std::size_t from, std::size_t to) {
  char buffer[256];
  for (std::size_t i = from; i < to; ++i) {
    StoredAnswer& answer = answers[i];
    answer.size = GetDosAttribAt(folderFd, folder, names[i], buffer, sizeof buffer);
    answer.error = answer.size < 0 ? errno : 0;
    answer.understood = StoredValueOf(answer.size, buffer, answer.stored);
  }
}

}  // namespace

void AskStoredAttributes(int folderFd, const std::string& folder,
                         const std::vector<const char*>& names,
                         std::vector<StoredAnswer>& answers) {
  answers.resize(names.size());
  const std::size_t shares = names.size() / kEntriesPerThread;
  const std::size_t wanted = shares < 2 ? 1 : std::min<std::size_t>(WorkerThreadCount(), shares);
  if (wanted < 2 || sharing.exchange(true)) {
    Answer(folderFd, folder, names, answers, 0, names.size());
    return;
  }
  const std::size_t share = (names.size() + wanted - 1) / wanted;
  std::vector<std::thread> helpers;
  helpers.reserve(wanted);   // a thread once started is always joined
  std::size_t from = share;  // the first share is this thread's own
  for (; from < names.size(); from += share) {
    const std::size_t to = std::min(names.size(), from + share);
    try {
      helpers.emplace_back([&, from, to] { Answer(folderFd, folder, names, answers, from, to); });
    } catch (const std::system_error&) {
      break;  // no thread to be had: this one answers the rest
    }
  }
  Answer(folderFd, folder, names, answers, 0, share);
  Answer(folderFd, folder, names, answers, from, names.size());
  for (std::thread& helper : helpers) {
    helper.join();
  }
  sharing.store(false);
}

}  // namespace hb
