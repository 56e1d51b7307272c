// CodePageOverride: the program's code page fixed while the object lives, so that a test of
// names or texts beyond ASCII does not depend on the locale it runs in.
#pragma once

#include "platform/code_page.h"

namespace hb::test {

class CodePageOverride {
 public:
  explicit CodePageOverride(unsigned codePage) { OverrideAnsiCodePage(codePage); }
  ~CodePageOverride() { OverrideAnsiCodePage(0); }
  CodePageOverride(const CodePageOverride&) = delete;
  CodePageOverride& operator=(const CodePageOverride&) = delete;
};

}  // namespace hb::test
