/*
 * Keeps a process-wide list of the executable's own sounds and button pictures.
 * RegisterNamedResources fills it once from the table, and FindNamedResource and NamedResources
 * read it afterwards.
 */
#include "resources/named_resources.h"

namespace vadrel::resources {
namespace {

std::vector<NamedResource>& List() {
  // A function-local static, so the list exists before the first registration whatever the order
  // of start-up.
  static std::vector<NamedResource> list;
  return list;
}

struct TableRow {
  const wchar_t* name;
  const wchar_t* type;
};
constexpr TableRow kTable[] = {
    {L"acabar", L"WAV"},  {L"ayuda", L"WAV"},    {L"iniciar", L"WAV"},  {L"pasar", L"WAV"},
    {L"normal3", L"PNG"}, {L"encima3", L"PNG"},  {L"pulsado3", L"PNG"}, {L"normal4", L"PNG"},
    {L"encima4", L"PNG"}, {L"pulsado4", L"PNG"},
};

}  // namespace

NamedResource LookUpResource(const std::wstring& name, const std::wstring& type) {
  NamedResource entry{name, type, nullptr, 0};
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(module, name.c_str(), type.c_str());
  // A missing resource still comes back named, with null bytes and size 0, and is still added to
  // the list by registration.
  if (!info) return entry;
  HGLOBAL loaded = LoadResource(module, info);
  if (!loaded) return entry;
  entry.bytes = static_cast<const BYTE*>(LockResource(loaded));
  entry.size = SizeofResource(module, info);
  return entry;
}

void RegisterNamedResources() {
  auto& list = List();
  // A second call finds the list filled and adds nothing, so entries never appear twice.
  if (!list.empty()) return;
  for (const auto& row : kTable) list.push_back(LookUpResource(row.name, row.type));
}

const std::vector<NamedResource>& NamedResources() { return List(); }

const NamedResource* FindNamedResource(const std::wstring& name) {
  for (const auto& entry : List()) {
    // A linear, case-sensitive comparison; the first entry of that name wins.
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace vadrel::resources
