/*
 * Drives the full clean's progress window, where the scan reports each entry through
 * EntryProcessed. The exact count lives in processed_ and in the bar's position. The processed
 * caption and the bar's drawing go through ShowProgress, at most once per kProgressRefreshMs
 * unless forced. A pending update inside that interval arms a one-shot timer, so HandleMessage
 * shows it even if no other entry arrives, and Flush shows it at once.
 */
#include "windows/progress_window.h"

#include <algorithm>

#include "resources/pictures.h"

namespace vadrel::windows {

using toolkit::Anchor;
using toolkit::Box;
using toolkit::FontSpec;
using toolkit::Label;

namespace {
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kPurple = RGB(128, 0, 128);
// Redrawing the count and the bar per entry costs more than the entry itself (the bar
// repaints at once on every step): they are shown at most this often.
constexpr DWORD kProgressRefreshMs = 40;
constexpr UINT_PTR kProgressTimer = 1;
constexpr wchar_t kWorkingCaption[] = L"Trabajando, por favor espere ...";
constexpr wchar_t kCountingCaption[] = L"Calculando Archivos ...";

const FontSpec kRowFont{.face = L"Arial", .height = -13, .draftAnsi = true};
const FontSpec kStatusFont{
    .face = L"Calibri", .height = -13, .bold = true, .italic = true, .draftAnsi = true};
const FontSpec kPercentFont{
    .face = L"Lucida Console", .height = -19, .fixedPitch = true, .draftAnsi = true};
}  // namespace

ProgressWindow::ProgressWindow(HWND owner)
    : Form(toolkit::FormStyle{.clientWidth = 379, .clientHeight = 180, .taskbarButton = true},
           owner) {
  onCreate = [this] { CreateControls(); };
}

void ProgressWindow::CreateControls() {
  background = &Add<toolkit::Picture>(Box(0, 0, 380, 180));
  resources::LoadResourcePicture(*background, L"progress_background");
  countsFrame = &Add<toolkit::GroupFrame>(Box(15, 8, 345, 96));

  // Adds a label, sets its anchor and fits it, returning the pointer kept in the matching member.
  auto label = [this](RECT box, const wchar_t* caption, const FontSpec& font, COLORREF colour,
                      Anchor anchor) {
    Label& l = Add<Label>(box, caption, font, colour);
    l.anchor = anchor;
    l.Fit();
    return &l;
  };
  // The removed row is placed from the frame's client origin, unlike the other rows, which use the
  // window's own coordinates.
  const POINT group = countsFrame->ClientOrigin();
  totalTitle =
      label(Box(23, 24, 255, 16), L"Total de Datos ..........................................",
            kRowFont, kBlue, Anchor::Left);
  totalCount = label(Box(349, 24, 7, 16), L"0", kRowFont, kBlue, Anchor::Right);
  processedTitle =
      label(Box(23, 48, 255, 16), L"Datos Procesados ....................................",
            kRowFont, kBlue, Anchor::Left);
  processedCount = label(Box(345, 48, 11, 16), L" 0", kRowFont, kBlue, Anchor::Right);
  removedTitle = label(Box(group.x + 6, group.y + 56, 254, 16),
                       L"Virus Eliminados ......................................", kRowFont, kBlue,
                       Anchor::Left);
  removedCount =
      label(Box(group.x + 331, group.y + 56, 7, 16), L"0", kRowFont, kBlue, Anchor::Right);
  status = label(Box(40, 120, 170, 15), kWorkingCaption, kStatusFont, kGreen, Anchor::Left);
  percent = label(Box(256, 116, 22, 19), L"0%", kPercentFont, kPurple, Anchor::Left);

  bar = std::make_unique<toolkit::ProgressBar>(Handle(), Box(15, 142, 288, 20));
  cancelButton = std::make_unique<toolkit::PictureButton>(Handle(), Box(312, 120, 48, 42),
                                                          L"Clic para Cancelar");
  cancelButton->SetGlyph(resources::DecodePicture(L"progress_cancel"));

  background->onMouseDown = [this](toolkit::MouseButton) { OnBackgroundPressed(); };
  cancelButton->onClick = [this] { OnCancelClicked(); };
}

void ProgressWindow::OnCancelClicked() {
  if (onCancel) onCancel();
}

void ProgressWindow::ShowCounting() { status->SetCaption(kCountingCaption); }

// The maximum is set first so the percentage is recomputed against the new total at the bar's
// current position.
void ProgressWindow::ShowCounted(int totalEntries) {
  totalCount->SetCaption(std::to_wstring(totalEntries));
  bar->SetMax(totalEntries);
  percent->SetCaption(PercentCaption(bar->Position(), bar->Max()));
  status->SetCaption(kWorkingCaption);
}

void ProgressWindow::ShowRemovedCount(int removed) {
  // Nothing in this class turns these labels back to blue.
  removedTitle->SetColour(kRed);
  removedCount->SetColour(kRed);
  removedCount->SetCaption(std::to_wstring(removed));
}

void ProgressWindow::OnBackgroundPressed() { BeginDrag(); }

void ProgressWindow::EntryProcessed(int processedCount) {
  processed_ = processedCount;
  // The position is raised without drawing and stops at Max, so extra reports leave the bar full.
  if (bar && bar->Position() < bar->Max()) {
    bar->SetPositionDeferred(bar->Position() + 1);
  }
  // The percentage changes at most a hundred times a run: it is always written at once.
  if (percent && bar) {
    percent->SetCaption(PercentCaption(bar->Position(), bar->Max()));
  }
  progressPending_ = true;
  const DWORD now = GetTickCount();
  // Shown now on the first report, once the interval has passed, or when there is no window to own
  // a timer. DWORD subtraction stays right across the tick count's wrap: lastShown_ 1000 and now
  // 1025 give 25, under 40, so a timer is armed instead.
  if (!everShown_ || now - lastShown_ >= kProgressRefreshMs || !Handle()) {
    ShowProgress();
  } else if (!timerArmed_) {
    // Recorded only when SetTimer succeeds, so a failed attempt is retried on the next report.
    timerArmed_ = SetTimer(Handle(), kProgressTimer, kProgressRefreshMs, nullptr) != 0;
  }
}

void ProgressWindow::Flush() {
  // Set first so ShowProgress does not return early when the last report was already drawn.
  progressPending_ = true;
  ShowProgress();
}

void ProgressWindow::ShowProgress() {
  // Nothing to draw when the pending update was already shown, or before CreateControls has made
  // the controls.
  if (!progressPending_ || !processedCount || !bar) return;
  progressPending_ = false;
  everShown_ = true;
  lastShown_ = GetTickCount();
  processedCount->SetCaption(std::to_wstring(processed_));
  bar->ShowPosition();
}

LRESULT ProgressWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The window lives exactly as long as its command: closing it (Alt+F4, the system menu)
  // asks the command to stop, like the cancel button, and the command then ends normally.
  if (message == WM_CLOSE) {
    OnCancelClicked();
    return 0;
  }
  if (message == WM_TIMER && wParam == kProgressTimer) {
    // Killed at once so the timer fires only once; the next throttled report arms it again.
    KillTimer(Handle(), kProgressTimer);
    timerArmed_ = false;
    ShowProgress();
    return 0;
  }
  return Form::HandleMessage(message, wParam, lParam);
}

std::wstring PercentCaption(int position, int max) {
  if (max <= 0) return L"100%";
  // 64-bit: a position near the largest count times 100 does not fit in 32 bits.
  const long long done = std::clamp<long long>(position, 0, max);
  // Position 1 of max 3 gives 100 / 3 = 33%; a position of 7 is clamped to 3 and gives 100%.
  return std::to_wstring(done * 100 / max) + L"%";
}

}  // namespace vadrel::windows
