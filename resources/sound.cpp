#include "resources/sound.h"

#include <mmsystem.h>

#include "resources/named_resources.h"

namespace vadrel::resources {

const BYTE* StartSoundData = nullptr;
const BYTE* HoverSoundData = nullptr;
const BYTE* FinishSoundData = nullptr;
const BYTE* HelpSoundData = nullptr;

namespace {
SoundListener& Listener() {
  static SoundListener listener;
  return listener;
}

const BYTE** SlotFor(const std::wstring& name) {
  if (name == L"iniciar") return &StartSoundData;
  if (name == L"pasar") return &HoverSoundData;
  if (name == L"acabar") return &FinishSoundData;
  if (name == L"ayuda") return &HelpSoundData;
  return nullptr;
}
}  // namespace

void SetSoundListener(SoundListener listener) { Listener() = std::move(listener); }

void PlayNamedSound(const std::wstring& name, DWORD flags) {
  if (Listener()) Listener()(name, flags);
  const NamedResource* entry = FindNamedResource(name);
  const BYTE** slot = SlotFor(name);
  if (!entry || !entry->bytes || !slot) return;
  *slot = entry->bytes;
  // Without a sound device, or while another sound of ours plays (SND_NOSTOP), the
  // request is dropped; nothing depends on it.
  PlaySoundW(reinterpret_cast<LPCWSTR>(*slot), GetModuleHandleW(nullptr), flags);
}

}  // namespace vadrel::resources
