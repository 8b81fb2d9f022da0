#include "engine/shortcut_reader.h"

#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include <vector>

#include "base/unique_handle.h"
#include "engine/paths.h"

namespace vadrel::engine {
namespace {

// A COM interface pointer owned like any other handle: released once, when it goes.
template <typename Interface>
struct ComInterfaceTraits {
  using Type = Interface*;
  static Type Invalid() { return nullptr; }
  static void Close(Type p) { p->Release(); }
};
template <typename Interface>
using ComInterface = base::UniqueHandle<ComInterfaceTraits<Interface>>;

// The longest text a shortcut can hold in one of its strings (a 16-bit count of
// characters), plus the terminator.
constexpr int kLongestShortcutText = 0x10000;
// Nearly every shortcut's texts fit here; a larger buffer for each of the three texts of
// every shortcut costs more than reading the shortcut.
constexpr int kUsualShortcutText = 1024;

using TextGetter = HRESULT (*)(IShellLinkW*, wchar_t*, int);

std::wstring ReadText(IShellLinkW* link, TextGetter get) {
  wchar_t usual[kUsualShortcutText] = {};
  if (FAILED(get(link, usual, kUsualShortcutText))) return {};
  usual[kUsualShortcutText - 1] = L'\0';
  const std::size_t length = wcslen(usual);
  if (length + 1 < kUsualShortcutText) return std::wstring(usual, length);
  // Filled to the brim, so perhaps cut short: again, with room for the longest.
  std::vector<wchar_t> longest(kLongestShortcutText + 1, L'\0');
  if (FAILED(get(link, longest.data(), kLongestShortcutText))) return {};
  longest.back() = L'\0';
  return longest.data();
}

// Only a plain file of a shortcut's size is handed to the shell-link object: a folder
// named like a shortcut has nothing to read, and a link would be read from wherever it
// points, off the drive perhaps.
bool PlainFileOfShortcutSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(LongPath(path).c_str(), GetFileExInfoStandard, &data)) return false;
  if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
    return false;
  const unsigned long long size =
      (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return size <= kLargestReadableShortcut;
}

}  // namespace

ComApartment::ComApartment() {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // S_OK and S_FALSE (already apartment threaded) both count once and must be balanced.
  // RPC_E_CHANGED_MODE means the thread is in the multithreaded apartment already: COM works
  // there too, and that initialisation is not ours to undo.
  mustUninitialize_ = SUCCEEDED(result);
  usable_ = SUCCEEDED(result) || result == RPC_E_CHANGED_MODE;
}

ComApartment::~ComApartment() {
  if (mustUninitialize_) CoUninitialize();
}

std::optional<ShortcutContents> ReadShortcut(const std::wstring& path) {
  if (!PlainFileOfShortcutSize(path)) return std::nullopt;
  ComApartment com;
  if (!com.Usable()) return std::nullopt;

  // Declared after `com`, so released before it.
  ComInterface<IShellLinkW> link;
  {
    IShellLinkW* created = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&created))))
      return std::nullopt;
    link.Reset(created);
  }
  ComInterface<IPersistFile> file;
  {
    IPersistFile* persist = nullptr;
    if (FAILED(link.Get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))))
      return std::nullopt;
    file.Reset(persist);
  }
  if (FAILED(file.Get()->Load(path.c_str(), STGM_READ))) return std::nullopt;

  ShortcutContents contents;
  contents.target = ReadText(link.Get(), [](IShellLinkW* l, wchar_t* text, int size) {
    return l->GetPath(text, size, nullptr, SLGP_RAWPATH);
  });
  contents.arguments = ReadText(link.Get(), [](IShellLinkW* l, wchar_t* text, int size) {
    return l->GetArguments(text, size);
  });
  contents.workingDirectory = ReadText(link.Get(), [](IShellLinkW* l, wchar_t* text, int size) {
    return l->GetWorkingDirectory(text, size);
  });
  return contents;
}

}  // namespace vadrel::engine
