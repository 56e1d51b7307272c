// SystemAnsiCodePage on POSIX, from the locale's environment variables as Wine reads them.
#include "platform/system_code_page.h"

#include <locale.h>

#include <cstdlib>

#include "platform/code_page.h"

namespace hb {

unsigned LocaleCodePage() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
      continue;
    }
    // Wine takes the name from the C library, which knows only installed locales: any other
    // leaves it at "C", and so at 1252.
    const locale_t installed = newlocale(LC_CTYPE_MASK, value, static_cast<locale_t>(0));
    if (installed == static_cast<locale_t>(0)) {
      return 1252;
    }
    freelocale(installed);
    return CodePageForLocale(value);
  }
  return 1252;
}

unsigned SystemAnsiCodePage() {
  static const unsigned codePage = LocaleCodePage();
  return codePage;
}

}  // namespace hb
