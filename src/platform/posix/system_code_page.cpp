// SystemAnsiCodePage on POSIX, from the locale's environment variables as Wine reads them.
#include "platform/system_code_page.h"

#include <cstdlib>

#include "platform/code_page.h"

namespace hb {

unsigned SystemAnsiCodePage() {
  static const unsigned codePage = [] {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* value = std::getenv(name);
      if (value != nullptr && *value != '\0') {
        return CodePageForLocale(value);
      }
    }
    return 1252u;
  }();
  return codePage;
}

}  // namespace hb
