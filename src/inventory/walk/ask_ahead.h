// AskAhead: the questions the walk's readers will ask the disk about a fetched branch, beyond
// its listings and files, asked by the thread that fetched it, so that the walk finds the
// answers in the branch (prefetched_file_system.h) and only adds rows.
#pragma once

#include "app/program_folders.h"
#include "inventory/walk/fetched_branch.h"
#include "inventory/walk/listed_names.h"
#include "platform/file_system.h"

namespace hb {

// Asks, through `disk`, what SoundCfgReader::ReadNamedBy asks about the sound folders of the
// parsed rows, and, with `folders`, where each parsed panel's alias may lead (ForEachLender,
// every candidate), spelled with `names` as the walk spells them. A question that fails is left
// for the walk to meet; one spelled otherwise by the walk goes to the disk then. With `stamp`,
// what each question asks about is stamped first (FetchedBranch::seen).
void AskAhead(FileSystem& disk, const ProgramFolders* folders, const ListedNames& names, bool stamp,
              FetchedBranch& branch);

}  // namespace hb
