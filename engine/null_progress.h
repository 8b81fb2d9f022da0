#pragma once
#include "engine/progress.h"

namespace vadrel::engine {

// For runs without a window (the benchmark, tools): nothing to pump, nobody to cancel.
class NullProgress : public Progress {
 public:
  void PumpMessages() override {}
  bool CancelRequested() override { return false; }
  void EntryProcessed(int) override {}
  void ThreatMoved() override {}
};

}  // namespace vadrel::engine
