#include "bench/synthetic_stick.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

namespace vadrel::bench {
namespace {

constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

std::wstring Long(const std::wstring& path) { return L"\\\\?\\" + path; }

// Whether the infection hid an entry: everything at the root, and one entry in sixteen
// below it (decided by the name, so a reset can tell without a manifest).
bool Concealed(const std::wstring& relative) {
  // A root entry's relative path has no backslash, so every root entry counts as concealed.
  if (relative.find(L'\\') == std::wstring::npos) return true;
  unsigned hash = 2166136261u;
  // FNV-1a over the path's wide characters; a remainder of 0 mod 16 hides about one entry in
  // sixteen below the root.
  for (wchar_t c : relative) hash = (hash ^ c) * 16777619u;
  return hash % 16 == 0;
}

void WriteBytes(const std::wstring& path, long long size) {
  HANDLE file =
      CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  // Built once, on the first call, from a fixed seed, so every file's bytes are a prefix of the
  // same 1 MiB block on every run.
  static std::vector<char> block = [] {
    std::vector<char> bytes(1 << 20);
    std::mt19937 random(7);
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
  }();
  // Chunks of at most 1 MiB: a 2.5 MiB file goes out as 1, 1 and 0.5 MiB; a failed write ends the
  // loop and leaves the file short.
  for (long long left = size; left > 0;) {
    DWORD chunk =
        static_cast<DWORD>(left < static_cast<long long>(block.size()) ? left : block.size());
    DWORD written = 0;
    if (!WriteFile(file, block.data(), chunk, &written, nullptr)) break;
    left -= written;
  }
  CloseHandle(file);
}

}  // namespace

void GenerateStick(const std::wstring& drive, const StickShape& shape,
                   const std::wstring& manifest) {
  // A fixed seed, so the same shape always yields the same tree, names and sizes.
  std::mt19937 random(2024);
  std::ofstream worms(std::string(manifest.begin(), manifest.end()));
  const std::wstring root = drive + L"\\";
  // folders and depth are parallel vectors; entry 0 is the root, with an empty relative path and
  // depth 0.
  std::vector<std::wstring> folders = {L""};
  std::vector<int> depth = {0};
  // One program per 50 entries, at least one: 100,000 entries give 2,000 programs, averaging
  // 536,870 bytes from 1 GiB.
  const int programs = shape.entries / 50 > 1 ? shape.entries / 50 : 1;
  const long long programSize = shape.programBytes / programs;
  int made = 0, programsMade = 0, wormsMade = 0;
  const wchar_t* kinds[] = {L".jpg", L".doc", L".pdf", L".mp3", L".txt", L".xls"};
  while (made < shape.entries) {
    const size_t at = random() % folders.size();
    const std::wstring prefix = folders[at].empty() ? L"" : folders[at] + L"\\";
    const std::wstring number = std::to_wstring(made);
    std::wstring relative;
    // One draw in twenty makes a folder, but only under a folder less than five deep; deeper
    // folders still receive files.
    if (random() % 20 == 0 && depth[at] < 5) {
      relative = prefix + L"Carpeta " + number;
      CreateDirectoryW(Long(root + relative).c_str(), nullptr);
      folders.push_back(relative);
      depth.push_back(depth[at] + 1);
    } else if (programsMade < programs && random() % 50 == 0) {
      relative = prefix + L"programa" + number + L".exe";
      // Varied sizes around the mean; odd, and never the one odd worm size that large.
      long long size = (programSize / 2 + static_cast<long long>(random() % (programSize + 1))) | 1;
      // Steps off 468087 by two, which keeps the size odd.
      if (size == 468087) size += 2;
      WriteBytes(root + relative, size);
      ++programsMade;
    } else if (wormsMade < 5 + shape.entries / 20000 && random() % 1000 == 0 && !prefix.empty()) {
      relative = prefix + L"gusano" + number + L".exe";
      WriteBytes(root + relative, 63);
      // The manifest line is the folder with its trailing backslash, a bar and the name, e.g.
      // "Carpeta 12\|gusano4031.exe".
      worms << std::string(prefix.begin(), prefix.end()) << "|gusano" << made << ".exe\n";
      ++wormsMade;
    } else {
      relative = prefix + L"archivo " + number + kinds[random() % 6];
      WriteBytes(root + relative, 1 + random() % 2048);
    }
    // Decided after creation from the name alone, so folders can be hidden and marked system too.
    if (Concealed(relative)) SetFileAttributesW(Long(root + relative).c_str(), kHiddenSystem);
    ++made;
  }
  std::printf("generated %d entries, %d programs, %d worms\n", made, programsMade, wormsMade);
}

namespace {

void Reconceal(const std::wstring& root, const std::wstring& relative) {
  WIN32_FIND_DATAW data;
  const std::wstring folder = relative.empty() ? root : root + relative + L"\\";
  HANDLE find = FindFirstFileW(Long(folder + L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring child = relative.empty() ? name : relative + L"\\" + name;
    // Concealed means both bits are set; only entries whose state disagrees with Concealed are
    // written, and those that should be visible get archive alone.
    const bool concealed = (data.dwFileAttributes & kHiddenSystem) == kHiddenSystem;
    if (concealed != Concealed(child))
      SetFileAttributesW(Long(root + child).c_str(),
                         Concealed(child) ? kHiddenSystem : FILE_ATTRIBUTE_ARCHIVE);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) Reconceal(root, child);
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

}  // namespace

void ResetStick(const std::wstring& drive, const std::wstring& manifest) {
  const std::wstring root = drive + L"\\";
  // Every run's quarantine folder: bring the worms home, then drop the folders.
  WIN32_FIND_DATAW data;
  // Each child of Cuarentena is taken as one run's quarantine folder.
  HANDLE find = FindFirstFileW(Long(root + L"Cuarentena\\*").c_str(), &data);
  std::vector<std::wstring> runs;
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = data.cFileName;
      if (name != L"." && name != L"..") runs.push_back(root + L"Cuarentena\\" + name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  std::ifstream worms(std::string(manifest.begin(), manifest.end()));
  std::string line;
  while (std::getline(worms, line)) {
    const size_t bar = line.find('|');
    // The folder part keeps its trailing backslash, so root + folder + name joins without adding a
    // separator.
    const std::wstring folder(line.begin(), line.begin() + bar);
    const std::wstring name(line.begin() + bar + 1, line.end());
    // Every run folder is tried; the results are ignored, and flags 0 mean an existing file at the
    // destination is not replaced.
    for (const std::wstring& run : runs)
      MoveFileExW(Long(run + L"\\" + name + L".GUSANO").c_str(), Long(root + folder + name).c_str(),
                  0);
  }
  // bench/run.sh then removes the emptied quarantine folders from the Unix side.
  Reconceal(root, L"");
}

}  // namespace vadrel::bench
