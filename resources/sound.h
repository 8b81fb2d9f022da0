#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace vadrel::resources {

// PlaySound flags as the call sites pass them.
inline constexpr DWORD kStartSoundFlags = SND_MEMORY | SND_ASYNC;                // 5
inline constexpr DWORD kSoundFlagsNoStop = SND_NOSTOP | SND_MEMORY | SND_ASYNC;  // 21

// Plays a named sound from the executable's own bytes, in the background. The sound's
// slot keeps pointing at those bytes, which live as long as the process.
void PlayNamedSound(const std::wstring& name, DWORD flags);

// The slots, one per sound: empty until the sound is first played.
extern const BYTE* StartSoundData;
extern const BYTE* HoverSoundData;
extern const BYTE* FinishSoundData;
extern const BYTE* HelpSoundData;

// Tests listen to every request, played or dropped by the system.
using SoundListener = std::function<void(const std::wstring& name, DWORD flags)>;
void SetSoundListener(SoundListener listener);

}  // namespace vadrel::resources
