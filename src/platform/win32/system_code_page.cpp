// SystemAnsiCodePage on Windows.
#include <windows.h>

#include "platform/system_code_page.h"

namespace hb {

unsigned SystemAnsiCodePage() {
  return GetACP();
}

}  // namespace hb
