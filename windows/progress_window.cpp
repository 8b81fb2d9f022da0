#include "windows/progress_window.h"

#include <algorithm>

#include "resources/pictures.h"

namespace vadrel::windows {

using toolkit::Anchor;
using toolkit::Box;
using toolkit::FontSpec;
using toolkit::Label;

TForm2* Form2 = nullptr;
int RemovedCount = 0;
bool CancelRequested = false;
int PercentStep = 0;

namespace {
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kPurple = RGB(128, 0, 128);
// Redrawing the count and the bar per entry costs more than the entry itself (the bar
// repaints at once on every step): they are shown at most this often.
constexpr DWORD kProgressRefreshMs = 40;
constexpr UINT_PTR kProgressTimer = 1;

const FontSpec kRowFont{L"Arial", -13, false, false, false, false, true};
const FontSpec kStatusFont{L"Calibri", -13, true, true, false, false, true};
const FontSpec kPercentFont{L"Lucida Console", -19, false, false, false, true, true};
}  // namespace

TForm2::TForm2(HWND owner)
    : Form(toolkit::FormStyle{L"", 379, 180, toolkit::Border::None, false, false}, owner) {
  onCreate = [this] { CreateControls(); };
  onClose = [this] { FormClose(); };
}

void TForm2::CreateControls() {
  Image1 = &Add<toolkit::Picture>(Box(0, 0, 380, 180));
  resources::LoadResourcePicture(*Image1, L"progress_background");
  GroupBox1 = &Add<toolkit::GroupFrame>(Box(15, 8, 345, 96));

  auto label = [this](RECT box, const wchar_t* caption, const FontSpec& font, COLORREF colour,
                      Anchor anchor) {
    Label& l = Add<Label>(box, caption, font, colour);
    l.anchor = anchor;
    l.Fit();
    return &l;
  };
  const POINT group = GroupBox1->ClientOrigin();
  Label5 = label(Box(23, 24, 255, 16), L"Total de Datos ..........................................",
                 kRowFont, kBlue, Anchor::Left);
  Label4 = label(Box(349, 24, 7, 16), L"0", kRowFont, kBlue, Anchor::Right);
  Label7 = label(Box(23, 48, 255, 16), L"Datos Procesados ....................................",
                 kRowFont, kBlue, Anchor::Left);
  Label6 = label(Box(345, 48, 11, 16), L" 0", kRowFont, kBlue, Anchor::Right);
  Label8 = label(Box(group.x + 6, group.y + 56, 254, 16),
                 L"Virus Eliminados ......................................", kRowFont, kBlue,
                 Anchor::Left);
  Label9 = label(Box(group.x + 331, group.y + 56, 7, 16), L"0", kRowFont, kBlue, Anchor::Right);
  Label1 = label(Box(40, 120, 170, 15), L"Trabajando, por favor espere ...", kStatusFont, kGreen,
                 Anchor::Left);
  Label2 = label(Box(256, 116, 22, 19), L"0%", kPercentFont, kPurple, Anchor::Left);

  ProgressBar1 = std::make_unique<toolkit::ProgressBar>(Handle(), Box(15, 142, 288, 20));
  BitBtn1 = std::make_unique<toolkit::PictureButton>(Handle(), Box(312, 120, 48, 42),
                                                     L"Clic para Cancelar");
  BitBtn1->SetGlyph(resources::DecodePicture(L"progress_cancel"));

  Image1->onMouseDown = [this](toolkit::MouseButton) { Image1MouseDown(); };
  BitBtn1->onClick = [this] { BitBtn1Click(); };
}

void TForm2::FormClose() {
  // Visible again, but not brought to the front: the user may be working elsewhere.
  toolkit::Form* main = toolkit::MainForm();
  if (main && main != this) main->SetVisible(true);
}

void TForm2::BitBtn1Click() { CancelRequested = true; }

void TForm2::Image1MouseDown() { BeginDrag(); }

void TForm2::EntryProcessed(int processedCount) {
  processed_ = processedCount;
  if (ProgressBar1 && ProgressBar1->Position() < ProgressBar1->Max()) {
    ProgressBar1->SetPositionDeferred(ProgressBar1->Position() + 1);
  }
  // The percentage changes at most a hundred times a run: it is always written at once.
  if (Label2 && ProgressBar1) {
    Label2->SetCaption(PercentCaption(ProgressBar1->Position(), ProgressBar1->Max()));
  }
  progressPending_ = true;
  const DWORD now = GetTickCount();
  if (!everShown_ || now - lastShown_ >= kProgressRefreshMs || !Handle()) {
    ShowProgress();
  } else if (!timerArmed_) {
    timerArmed_ = SetTimer(Handle(), kProgressTimer, kProgressRefreshMs, nullptr) != 0;
  }
}

void TForm2::Flush() {
  progressPending_ = true;
  ShowProgress();
}

void TForm2::ShowProgress() {
  if (!progressPending_ || !Label6 || !ProgressBar1) return;
  progressPending_ = false;
  everShown_ = true;
  lastShown_ = GetTickCount();
  Label6->SetCaption(std::to_wstring(processed_));
  ProgressBar1->ShowPosition();
}

LRESULT TForm2::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kProgressTimer) {
    KillTimer(Handle(), kProgressTimer);
    timerArmed_ = false;
    ShowProgress();
    return 0;
  }
  return Form::HandleMessage(message, wParam, lParam);
}

void NoteRemoval() {
  ++RemovedCount;
  if (!Form2 || !Form2->Label9) return;
  Form2->Label8->SetColour(kRed);
  Form2->Label9->SetColour(kRed);
  Form2->Label9->SetCaption(std::to_wstring(RemovedCount));
}

void UpdatePercentLabel() {
  if (!Form2 || !Form2->Label2 || !Form2->ProgressBar1) return;
  Form2->Label2->SetCaption(
      PercentCaption(Form2->ProgressBar1->Position(), Form2->ProgressBar1->Max()));
}

std::wstring PercentCaption(int position, int max) {
  if (max <= 0) return L"100%";
  // 64-bit: a position near the largest count times 100 does not fit in 32 bits.
  const long long done = std::clamp<long long>(position, 0, max);
  return std::to_wstring(done * 100 / max) + L"%";
}

}  // namespace vadrel::windows
