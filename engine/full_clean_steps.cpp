/*
 * Runs the full clean from start to end without a window: counts the drive's entries, makes the
 * quarantine folder, moves root shortcuts, artifacts and scripts, then scans the drive. The root
 * moves add their returned counts to result.moved. During the scan, a local Progress wrapper
 * forwards every call and adds one to that same counter for each ThreatMoved.
 */
#include "engine/full_clean_steps.h"

#include "engine/attributes.h"
#include "engine/entry_count.h"
#include "engine/file_moves.h"
#include "engine/paths.h"
#include "engine/quarantine.h"
#include "engine/scan.h"

namespace vadrel::engine {

FullCleanResult RunFullCleanSteps(const std::wstring& driveDesignator, Progress& progress) {
  FullCleanResult result;
  // Only the first two characters are kept, so "E:\" and "E:" both become "E:".
  const std::wstring designator = driveDesignator.substr(0, 2);
  const std::wstring root = DriveRootPath(designator);
  progress.CountingStarted();
  result.totalEntries = CountEntries(designator, progress);
  progress.CountingDone(result.totalEntries);
  result.quarantinePath = CreateQuarantineFolder(designator);
  result.moved += MoveRootShortcuts(root, result.quarantinePath, progress);
  result.moved += MoveRootArtifacts(root, result.quarantinePath, progress);
  result.moved += MoveRootScripts(root, result.quarantinePath, progress);
  // Only the scan is wrapped. The root moves already added their counts from their return values,
  // so also counting their ThreatMoved calls would add each move twice.
  class CountingProgress : public Progress {
   public:
    CountingProgress(Progress& inner, int& moved) : inner_(inner), moved_(moved) {}
    void PumpMessages() override { inner_.PumpMessages(); }
    bool CancelRequested() override { return inner_.CancelRequested(); }
    void CountingStarted() override { inner_.CountingStarted(); }
    void CountingDone(int total) override { inner_.CountingDone(total); }
    void EntryProcessed(int count) override { inner_.EntryProcessed(count); }
    void ThreatMoved() override {
      ++moved_;
      inner_.ThreatMoved();
    }

   private:
    Progress& inner_;
    int& moved_;
  } counting(progress, result.moved);
  ScanFolder(designator, kVisibleAttributes, true, result.processedEntries, result.quarantinePath,
             counting);
  return result;
}

}  // namespace vadrel::engine
