#pragma once
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace vadrel::resources {

// One compiled-in file: the bytes stay in the executable's image, valid until the
// process ends, so a sound can be played straight from them.
struct NamedResource {
  std::wstring name;
  std::wstring type;  // L"WAV" or L"PNG"
  const BYTE* bytes = nullptr;
  DWORD size = 0;
};

// Fills the process-wide list with the ten named sounds and button pictures, in their
// table order. Reads no file and decodes nothing.
void RegisterNamedResources();
const std::vector<NamedResource>& NamedResources();
// The registered entry of that name, or nullptr.
const NamedResource* FindNamedResource(const std::wstring& name);

// Any compiled-in resource by name and type (the windows' other artwork).
NamedResource LookUpResource(const std::wstring& name, const std::wstring& type);

}  // namespace vadrel::resources
