/*
 * Each command takes the drive designator from the first two characters of its argument, so "E:\"
 * and "E:" both become "E:". Commands that move anything make a QuarantineRun on that designator.
 * The moved and not-moved counts of every step are added into one CommandResult, so a command
 * stopped by a cancel still reports what the finished steps did.
 */
#include "engine/commands.h"

#include "engine/attributes.h"
#include "engine/entry_count.h"
#include "engine/quarantine_record.h"
#include "engine/quarantine_run.h"
#include "engine/root_moves.h"
#include "engine/scan.h"

namespace vadrel::engine {
namespace {

void NoteQuarantine(const QuarantineRun& quarantine, CommandResult& result) {
  result.quarantineMade = quarantine.Made();
  // The two flags are each other's negation, so once noted exactly one of them is true.
  result.quarantineFailed = !quarantine.Made();
  result.quarantineFolder = quarantine.Folder();
}

void Add(const MoveCounts& counts, CommandResult& result) {
  result.moved += counts.moved;
  result.notMoved += counts.notMoved;
}

// True, and noted in the result, once a cancel request has come in.
bool Stopped(Progress& progress, CommandResult& result) {
  result.cancelled = progress.CancelRequested();
  return result.cancelled;
}

}  // namespace

CommandResult RunFullClean(const std::wstring& drive, Progress& progress) {
  CommandResult result;
  const std::wstring designator = drive.substr(0, 2);
  progress.CountingStarted();
  result.totalEntries = CountEntries(designator, progress);
  // The cancel is checked before CountingDone, so a cancelled count is never reported as a final
  // total.
  if (Stopped(progress, result)) return result;
  progress.CountingDone(result.totalEntries);
  QuarantineRun quarantine(designator);
  NoteQuarantine(quarantine, result);
  Add(MoveRootShortcuts(quarantine, progress), result);
  if (Stopped(progress, result)) return result;
  Add(MoveRootArtifacts(quarantine, progress), result);
  if (Stopped(progress, result)) return result;
  Add(MoveRootScripts(quarantine, progress), result);
  if (Stopped(progress, result)) return result;
  Add(ScanFolder(designator, kVisibleAttributes, true, result.processedEntries, quarantine,
                 progress),
      result);
  // This last check only records a cancel that came in during the scan; the result is returned
  // either way.
  Stopped(progress, result);
  return result;
}

CommandResult RunQuickClean(const std::wstring& drive, Progress& progress) {
  CommandResult result;
  const std::wstring designator = drive.substr(0, 2);
  QuarantineRun quarantine(designator);
  NoteQuarantine(quarantine, result);
  // With false, only the root's own entries change here; RunMakeVisible passes true to reach the
  // whole tree.
  SetAttributesTree(designator, kVisibleAttributes, false, progress);
  Add(MoveRootShortcuts(quarantine, progress), result);
  Add(MoveRootArtifacts(quarantine, progress), result);
  Add(MoveRootScripts(quarantine, progress), result);
  Stopped(progress, result);
  return result;
}

CommandResult RunShortcutsOnly(const std::wstring& drive, Progress& progress) {
  CommandResult result;
  QuarantineRun quarantine(drive.substr(0, 2));
  NoteQuarantine(quarantine, result);
  Add(MoveRootShortcuts(quarantine, progress), result);
  Stopped(progress, result);
  return result;
}

CommandResult RunMakeVisible(const std::wstring& drive, Progress& progress) {
  CommandResult result;
  SetAttributesTree(drive.substr(0, 2), kVisibleAttributes, true, progress);
  return result;
}

CommandResult RunRecyclerOnly(const std::wstring& drive, Progress& progress) {
  CommandResult result;
  QuarantineRun quarantine(drive.substr(0, 2));
  NoteQuarantine(quarantine, result);
  const MoveCounts counts = MoveRootItem(quarantine, L"recycler", move_reason::kRecycler);
  // MoveRootItem takes no Progress, so each moved item is reported afterwards; with two moved,
  // ThreatMoved is called twice.
  for (int i = 0; i < counts.moved; ++i) progress.ThreatMoved();
  Add(counts, result);
  return result;
}

}  // namespace vadrel::engine
