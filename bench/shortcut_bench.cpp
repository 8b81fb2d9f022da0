// vadrel_shortcut_bench: what reading the root shortcuts costs, driven by bench/shortcuts.sh.
//   generate DRIVE ENTRIES PROGRAM_MIB MANIFEST SHORTCUTS
//       the synthetic stick, plus SHORTCUTS root shortcuts that start three hidden payloads
//   shortcuts DRIVE    every root shortcut read and its payloads found, timed
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/clock.h"
#include "bench/synthetic_stick.h"
#include "engine/shortcut_payloads.h"
#include "engine/shortcut_reader.h"
#include "tools/shortcut_writer/shortcut_writer.h"

namespace {

using namespace vadrel;

constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

using bench::Seconds;

bool WriteSmallFile(const std::wstring& path, const char* text) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const DWORD size = static_cast<DWORD>(strlen(text));
  const bool ok = WriteFile(file, text, size, &written, nullptr) && written == size;
  CloseHandle(file);
  return ok && SetFileAttributesW(path.c_str(), kHiddenSystem);
}

// The three ways today's worms start their hidden files, in turn, each shortcut in place of
// a folder of the user's.
int AddRootShortcuts(const std::wstring& drive, int count) {
  const std::wstring root = drive + L"\\";
  CreateDirectoryW((root + L"_").c_str(), nullptr);
  SetFileAttributesW((root + L"_").c_str(), kHiddenSystem);
  CreateDirectoryW((root + L"WindowsServices").c_str(), nullptr);
  SetFileAttributesW((root + L"WindowsServices").c_str(), kHiddenSystem);
  if (!WriteSmallFile(root + L"_\\x.vbs", "WScript.Quit\r\n") ||
      !WriteSmallFile(root + L"WindowsServices\\helper.vbs", "WScript.Quit\r\n") ||
      !WriteSmallFile(root + L"~$WQWQ.FAT32", "MZ") ||
      !WriteSmallFile(root + L"desktop.ini", "[.ShellClassInfo]\r\n"))
    return 0;
  const std::wstring system = L"C:\\windows\\system32\\";
  engine::ComApartment com;
  int made = 0;
  for (int i = 0; i < count; ++i) {
    const std::wstring folder = L"Carpeta " + std::to_wstring(i);
    std::wstring target, arguments;
    switch (i % 3) {
      case 0:
        target = system + L"cmd.exe";
        arguments = L"/c start \"\" \"_\\x.vbs\" & start explorer \"" + folder + L"\"";
        break;
      case 1:
        target = system + L"wscript.exe";
        arguments = L"\"WindowsServices\\helper.vbs\" \"" + folder + L"\"";
        break;
      default:
        target = system + L"rundll32.exe";
        arguments = L"~$WQWQ.FAT32,_ldr@16 desktop.ini RET TLB";
        break;
    }
    made += tools::WriteShortcut(root + folder + L".lnk", target, arguments);
  }
  return made;
}

struct Reading {
  int shortcuts = 0;
  int payloads = 0;
  double seconds = 0;
};

// Lists the root's shortcuts and finds each one's payloads, each payload counted once.
Reading ReadRootShortcuts(const std::wstring& drive) {
  const double start = Seconds();
  Reading reading;
  engine::PayloadDeduplicator taken;
  const std::wstring root = L"\\\\?\\" + drive + L"\\";
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((root + L"*.lnk").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      ++reading.shortcuts;
      for (const std::wstring& payload : engine::ShortcutPayloads(root + data.cFileName, root))
        reading.payloads += taken.IsNew(payload);
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  reading.seconds = Seconds() - start;
  return reading;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  if (mode == L"generate" && argc == 7) {
    bench::StickShape shape;
    shape.entries = _wtoi(argv[3]);
    shape.programBytes = static_cast<long long>(_wtoi(argv[4])) << 20;
    bench::GenerateStick(argv[2], shape, argv[5]);
    const int made = AddRootShortcuts(argv[2], _wtoi(argv[6]));
    std::printf("added %d root shortcuts\n", made);
    return made == _wtoi(argv[6]) ? 0 : 1;
  }
  if (mode == L"shortcuts" && argc == 3) {
    // Each shortcut starting COM for itself, then COM held for the whole run as a clean
    // would hold it; the file cache is warm for both after the first listing.
    const Reading own = ReadRootShortcuts(argv[2]);
    engine::ComApartment com;
    const Reading held = ReadRootShortcuts(argv[2]);
    std::printf("shortcuts read, COM started per shortcut: %.3f s\n", own.seconds);
    std::printf("shortcuts read, COM held for the run: %.3f s, %d shortcuts, %d payloads\n",
                held.seconds, held.shortcuts, held.payloads);
    std::printf("SECONDS %.3f\n", held.seconds);
    return 0;
  }
  std::fprintf(stderr, "usage: see bench/README.md\n");
  return 2;
}
