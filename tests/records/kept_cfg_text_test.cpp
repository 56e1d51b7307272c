// The texts of aircraft.cfg a record writes are files beside its backups, not strings inside
// it: a restore and a finish read one only while it holds its recorded size and SHA-256, and
// refuse the record otherwise; a record that still holds its texts inline restores as before.
#include <gtest/gtest.h>

#include "platform/file_digest.h"
#include "records/record_store.h"
#include "records/restore_removal.h"
#include "removal_fixture.h"

namespace hb::test {
namespace {

RecordStep& CfgStep(RemovalRecord& record) {
  for (RecordStep& step : record.steps) {
    if (step.kind == StepKind::kWriteCfg) {
      return step;
    }
  }
  ADD_FAILURE() << "no write-cfg step";
  return record.steps.front();
}

StoredRecord OfKind(RemovalFixture& f, RecordKind kind) {
  for (const StoredRecord& stored : FindRecords(*f.native, f.folders).records) {
    if (stored.record.kind == kind) {
      return stored;
    }
  }
  ADD_FAILURE() << "no such record";
  return {};
}

// Cub Red removed while Cub Blue stays, so aircraft.cfg is rewritten.
struct RemovedCubRed {
  RemovalFixture f;
  std::string cfg = f.Sim("Aircraft/Cub/aircraft.cfg");
  StoredRecord stored;

  RemovedCubRed() {
    f.Write(kCub);
    f.Build();
    f.Select("Cub Red");
    EXPECT_EQ(f.Remove({true, true}), RemovalOutcome::kCompleted);
    stored = OfKind(f, RecordKind::kRemoval);
  }
  RestoreOutcome Restore(const std::string& id) {
    return RestoreRemoval(*f.native, f.folders, f.inventory, id, false, f.frontend);
  }
  RestoreOutcome Finish() {
    return RecoverRemoval(*f.native, f.folders, &f.inventory, stored.record.id, Recovery::kFinish,
                          f.frontend);
  }
};

TEST(KeptCfgTextTest, TheRecordNamesItsTextsByFileAndTheyHoldWhatItSays) {
  RemovedCubRed r;
  const RecordStep& step = CfgStep(r.stored.record);
  ASSERT_TRUE(step.before && step.after);
  EXPECT_FALSE(step.before->bytes || step.after->bytes);
  // The text before is the removal's own copy of aircraft.cfg; the one after, a file of its own.
  EXPECT_EQ(step.before->file, r.f.Backup("cub/aircraft.cfg"));
  EXPECT_EQ(ReadBytes(step.before->file), kCubCfg);
  EXPECT_EQ(ReadBytes(step.after->file), ReadBytes(r.cfg));
  for (const CfgText* text : {&*step.before, &*step.after}) {
    const FileDigest digest = DigestOfFile(*r.f.native, text->file);
    EXPECT_EQ(text->size, digest.size);
    EXPECT_EQ(text->sha256, digest.sha256);
  }
  EXPECT_EQ(RecordJson(r.stored.record).find("title=Cub Blue"), std::string::npos);
}

// A kept text that is gone or holds other bytes refuses the record, naming the file, before
// anything changes.
TEST(KeptCfgTextTest, AKeptTextThatChangedRefusesTheRecord) {
  enum class Run { kRestore, kFinish };
  struct Case {
    const char* label;
    Run run;
    bool after;  // the text after, else the one before
    bool remove;
    const char* says;
  };
  const Case cases[] = {
      {"the copy of aircraft.cfg written over", Run::kRestore, false, false, "holds other bytes"},
      {"the copy of aircraft.cfg gone", Run::kRestore, false, true, "is missing"},
      {"the new text written over", Run::kFinish, true, false, "holds other bytes"},
      {"the new text gone", Run::kFinish, true, true, "is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovedCubRed r;
    if (c.run == Run::kFinish) {
      // Stopped just before aircraft.cfg changed, every other step done.
      r.stored.record.state = RecordState::kInProgress;
      CfgStep(r.stored.record).done = false;
      WriteTree(r.f.folders.SimFolder, {{"Aircraft/Cub/aircraft.cfg", kCubCfg}});
      SaveRecord(*r.f.native, r.stored);
    }
    const RecordStep& step = CfgStep(r.stored.record);
    const std::string file = (c.after ? step.after : step.before)->file;
    if (c.remove) {
      r.f.native->DeleteFile(file);
    } else {
      r.f.native->WriteFileAtomic(file, kCubCfg + "\r\n");
    }
    const Tree before = ReadTree(r.f.tmp.path());

    const RestoreOutcome outcome =
        c.run == Run::kRestore ? r.Restore(r.stored.record.id) : r.Finish();
    EXPECT_EQ(outcome, RestoreOutcome::kRefused);
    const std::string detail =
        DetailOf(r.f.frontend, "error: The aircraft cannot be restored. Nothing was changed.");
    EXPECT_NE(detail.find(file), std::string::npos) << detail;
    EXPECT_NE(detail.find(c.says), std::string::npos) << detail;
    EXPECT_EQ(ReadTree(r.f.tmp.path()), before);
  }
}

TEST(KeptCfgTextTest, ARecordWithItsTextsInlineStillRestores) {
  RemovedCubRed r;
  const std::string removed = ReadBytes(r.cfg);
  RecordStep& step = CfgStep(r.stored.record);
  r.f.native->DeleteFile(step.after->file);
  step.before = InlineText(kCubCfg);
  step.after = InlineText(removed);
  SaveRecord(*r.f.native, r.stored);

  ASSERT_EQ(r.Restore(r.stored.record.id), RestoreOutcome::kDone);
  EXPECT_EQ(ReadBytes(r.cfg), kCubCfg);
  // The restore's own record keeps the texts it took from the older one as files.
  StoredRecord restore = OfKind(r.f, RecordKind::kRestore);
  const RecordStep& undo = CfgStep(restore.record);
  ASSERT_TRUE(undo.before && undo.after);
  EXPECT_FALSE(undo.before->bytes || undo.after->bytes);
  EXPECT_EQ(ReadBytes(undo.after->file), kCubCfg);

  ASSERT_EQ(r.Restore(restore.record.id), RestoreOutcome::kDone);
  EXPECT_EQ(ReadBytes(r.cfg), removed);
}

}  // namespace
}  // namespace hb::test
