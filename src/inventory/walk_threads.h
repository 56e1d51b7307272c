// How many threads walk the aircraft folders: the machine's cores, at most eight, unless
// HB_THREADS says otherwise; 1 is the sequential walk.
#pragma once

namespace hb {

// HB_THREADS when it holds a whole number from 1 to 64, else the machine's cores (at most 8,
// at least 1). Read at every call, so each build follows the environment of its time.
unsigned WalkThreadCount();

}  // namespace hb
