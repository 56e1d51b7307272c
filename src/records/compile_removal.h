// CompileRemoval: a removal's plan turned into the steps of its record, in the order the
// removal carries them out, before its first change; the step executor then carries them out
// and marks them, and a finish, a roll-back or a restore works from them alone. Another kind of
// change (several variants at once) is another plan compiled into the same kinds of step.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "records/removal_record.h"
#include "removal/removal_plan.h"

namespace hb {

// The steps of `plan` without its gauges, which wait for their question: the copy of
// aircraft.cfg (unless one stands), aircraft.cfg from `before` to `after` (nothing: it is
// deleted), each part's backup folder, files and folders (the folders inside a part folder
// before it), then, when the aircraft folder goes, the files left in it and every folder of it,
// deepest first. Walks the folders; throws FileSystemError when one cannot be listed.
std::vector<RecordStep> CompileRemoval(FileSystem& fs, const RemovalPlan& plan,
                                       const CfgText& before, const std::optional<CfgText>& after);

// The steps of the gauges the user agreed to remove, carried out before aircraft.cfg changes.
std::vector<RecordStep> CompileGauges(const RemovalPlan& plan);

}  // namespace hb
