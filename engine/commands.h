#pragma once
#include <string>

#include "engine/progress.h"

namespace vadrel::engine {

// What one command did, for its final message.
struct CommandResult {
  int totalEntries = 0;      // entries on the drive before anything moved (full clean)
  int processedEntries = 0;  // entries the scan went through (full clean)
  int moved = 0;             // items that really arrived in quarantine
  int notMoved = 0;          // items a rule matched that are still where they were
  bool quarantineMade = false;
  // The command needed a quarantine folder and none could be made on the drive: nothing
  // was moved, the visibility work was still done.
  bool quarantineFailed = false;
  bool cancelled = false;         // a cancel request stopped it before its end
  std::wstring quarantineFolder;  // "E:\Cuarentena\Bichos ..." when one was made
};

// Each command of the program, start to end, on a drive ("E:" or "E:\"). The windows only
// show what these report; the tests run exactly these.

// Count the entries, make the quarantine, move the root shortcuts, the root artifacts and
// the root scripts, then walk the whole drive making everything visible and moving known
// worms. A cancel request stops it in any of these steps.
CommandResult RunFullClean(const std::wstring& drive, Progress& progress);
// Make the quarantine, make the root's own entries visible, then the three root moves.
CommandResult RunQuickClean(const std::wstring& drive, Progress& progress);
// Make the quarantine and move the root shortcuts.
CommandResult RunShortcutsOnly(const std::wstring& drive, Progress& progress);
// Make everything on the drive visible; nothing is moved and no quarantine made.
CommandResult RunMakeVisible(const std::wstring& drive, Progress& progress);
// Make the quarantine and move the root's RECYCLER folder.
CommandResult RunRecyclerOnly(const std::wstring& drive, Progress& progress);

}  // namespace vadrel::engine
