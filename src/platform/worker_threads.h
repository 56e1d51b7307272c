// How many threads the program's work that can be shared out takes (the walk of the aircraft
// folders, a removal's copies): the machine's cores, at most eight, unless HB_THREADS says
// otherwise; 1 does everything on one thread.
#pragma once

namespace hb {

// HB_THREADS when it holds a whole number from 1 to 64, else the machine's cores (at most 8,
// at least 1). Read at every call, so each build follows the environment of its time.
unsigned WorkerThreadCount();

}  // namespace hb
