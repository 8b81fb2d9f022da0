#pragma once
#include <functional>
#include <memory>
#include <string>

#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"
#include "toolkit/picture_button.h"
#include "toolkit/progress_bar.h"

namespace vadrel::windows {

// The full clean's progress window: borderless, 379 x 180, with the three counts, the
// status line, the bar with its percentage and the cancel button. A new instance shows
// "0", " 0", "0", "0%", blue counts and an empty bar.
class ProgressWindow : public toolkit::Form {
 public:
  explicit ProgressWindow(HWND owner = nullptr);

  toolkit::Picture* background = nullptr;        // background; drags the window
  toolkit::GroupFrame* countsFrame = nullptr;  // frame around the three count rows
  toolkit::Label* totalTitle = nullptr;          // "Total de Datos ..."
  toolkit::Label* totalCount = nullptr;          // total entries of the drive
  toolkit::Label* processedTitle = nullptr;          // "Datos Procesados ..."
  toolkit::Label* processedCount = nullptr;          // entries processed
  toolkit::Label* removedTitle = nullptr;          // "Virus Eliminados ...", in the group box
  toolkit::Label* removedCount = nullptr;          // threats moved, in the group box
  toolkit::Label* status = nullptr;          // status line
  toolkit::Label* percent = nullptr;          // percentage
  std::unique_ptr<toolkit::ProgressBar> bar;
  std::unique_ptr<toolkit::PictureButton> cancelButton;  // cancel

  // The cancel button, and a close request (Alt+F4, the system menu) while the window is
  // up: the command that owns the window decides what a cancel means.
  std::function<void()> onCancel;

  void OnCancelClicked();
  void OnBackgroundPressed();

  // The command is counting the drive's entries.
  void ShowCounting();
  // The count is known: the total, the bar's maximum, and the status line as designed.
  void ShowCounted(int totalEntries);
  // One more threat left the drive: the count, in red.
  void ShowRemovedCount(int removed);

  // The scan's report of one more entry: the processed count, one step of the bar (never
  // past its maximum) and the percentage. ProcessedCount() and the bar's Position() are
  // always exact; the count's caption and the drawn bar follow at most every few tens of
  // milliseconds, and what is pending is shown at the next pump even if no entry follows.
  void EntryProcessed(int processedCount);
  // Shows the exact count and bar now; the scan calls it once it stops.
  void Flush();
  int ProcessedCount() const { return processed_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();
  void ShowProgress();

  int processed_ = 0;
  bool progressPending_ = false;
  bool everShown_ = false;
  bool timerArmed_ = false;
  DWORD lastShown_ = 0;
};

// What the percentage caption says for a bar at `position` of `max`: the true share,
// rounded down, so "100%" means a full bar. A bar without entries counts as full.
std::wstring PercentCaption(int position, int max);

}  // namespace vadrel::windows
