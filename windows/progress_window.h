#pragma once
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
class TForm2 : public toolkit::Form {
 public:
  explicit TForm2(HWND owner = nullptr);

  toolkit::Picture* Image1 = nullptr;        // background; drags the window
  toolkit::GroupFrame* GroupBox1 = nullptr;  // frame around the three count rows
  toolkit::Label* Label5 = nullptr;          // "Total de Datos ..."
  toolkit::Label* Label4 = nullptr;          // total entries of the drive
  toolkit::Label* Label7 = nullptr;          // "Datos Procesados ..."
  toolkit::Label* Label6 = nullptr;          // entries processed
  toolkit::Label* Label8 = nullptr;          // "Virus Eliminados ...", in the group box
  toolkit::Label* Label9 = nullptr;          // RemovedCount, in the group box
  toolkit::Label* Label1 = nullptr;          // status line
  toolkit::Label* Label2 = nullptr;          // percentage
  std::unique_ptr<toolkit::ProgressBar> ProgressBar1;
  std::unique_ptr<toolkit::PictureButton> BitBtn1;  // cancel

  void FormClose();
  void BitBtn1Click();
  void Image1MouseDown();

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

// The current progress window: every full clean makes a new one.
extern TForm2* Form2;
// Threats moved by the current command.
extern int RemovedCount;
// Set by the progress window's cancel button, read by the scan.
extern bool CancelRequested;
// Entries per percent of the current full clean.
extern int PercentStep;

// Counts one more removed threat and shows the count, in red, in the current Form2.
void NoteRemoval();
// Shows in the current Form2 the percentage that matches its bar.
void UpdatePercentLabel();
// What the percentage caption says for a bar at `position` of `max`: the true share,
// rounded down, so "100%" means a full bar. A bar without entries counts as full.
std::wstring PercentCaption(int position, int max);

}  // namespace vadrel::windows
