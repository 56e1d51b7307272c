// SpentPages on Windows keeps the pages: there the buffer goes as a whole when its owner lets it
// go.
#include "platform/spent_pages.h"

namespace hb {

void SpentPages::ReadUpTo(const char*) {}

}  // namespace hb
