#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/progress.h"

namespace vadrel::test {

// Writes down every call the engine makes, in order: "P" pump, "C" cancel asked,
// "T<n>" entries counted, "E<n>" entry processed, "M" threat moved. Hooks let a test act in the
// middle of a run (delete a folder, ask for cancel) exactly as the progress window would.
class RecordingProgress : public engine::Progress {
 public:
  void PumpMessages() override {
    events.push_back("P");
    ++pumps;
    if (onPump) onPump();
  }
  bool CancelRequested() override {
    events.push_back("C");
    return cancel;
  }
  void CountingDone(int totalEntries) override {
    events.push_back("T" + std::to_string(totalEntries));
    if (onCountingDone) onCountingDone();
  }
  void EntryProcessed(int processedCount) override {
    events.push_back("E" + std::to_string(processedCount));
    entries.push_back(processedCount);
    if (onEntry) onEntry(processedCount);
  }
  void ThreatMoved() override {
    events.push_back("M");
    ++moved;
  }

  std::vector<std::string> events;
  std::vector<int> entries;
  int pumps = 0;
  int moved = 0;
  bool cancel = false;
  std::function<void()> onPump;
  std::function<void()> onCountingDone;
  std::function<void(int)> onEntry;
};

}  // namespace vadrel::test
