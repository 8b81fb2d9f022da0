#pragma once

namespace vadrel::engine {

// What the cleaning routines tell whoever shows their progress. The engine knows no
// window: the full clean wires this to the progress window, the quick commands to the
// busy window, the benchmark to nothing.
class Progress {
 public:
  virtual ~Progress() = default;

  // Lets pending window messages through (repaint, drag, the cancel click).
  virtual void PumpMessages() = 0;
  // Read after each entry of the count, the root moves and the scan, and between the read
  // blocks of a digest: once it answers true, the command stops where it is.
  virtual bool CancelRequested() = 0;
  // The full clean starts counting the drive's entries, and has counted them.
  virtual void CountingStarted() {}
  virtual void CountingDone(int /*totalEntries*/) {}
  // The scan finished one entry; processedCount is the running total of the run.
  virtual void EntryProcessed(int processedCount) = 0;
  // One item really left its place and arrived in quarantine.
  virtual void ThreatMoved() = 0;
};

}  // namespace vadrel::engine
