// QuietFrontend: a Frontend that shows nothing and answers every question No, for an inventory
// built again behind the windows' back (no unused-gauge offer follows such a build).
#pragma once

#include "app/frontend.h"

namespace hb {

class QuietFrontend : public Frontend {
 public:
  void ShowProgress() override {}
  void SetProgressRange(int, int) override {}
  void StepProgress() override {}
  void SetStatus(const std::string&) override {}
  void SetCurrentItem(const std::string&) override {}
  void CloseProgress() override {}
  void ClearList() override {}
  void AppendTitle(const std::string&) override {}
  bool ShowMessage(MessageKind, const std::string&, const MessageDetail&) override { return false; }
  void Yield() override {}
};

}  // namespace hb
