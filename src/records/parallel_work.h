// ForEachOnThreads: independent pieces of work of one step of a removal, such as the files of
// several aircraft folders, shared out over a few threads.
#pragma once

#include <cstddef>
#include <functional>

namespace hb {

// Runs work(i) for every i below `count`, on up to `threads` threads (on this one for 1). Each
// piece runs whatever the others do; once all have run, the exception of the lowest i that
// threw is thrown again.
void ForEachOnThreads(std::size_t count, unsigned threads,
                      const std::function<void(std::size_t)>& work);

}  // namespace hb
