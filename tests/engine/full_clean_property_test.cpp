// Whatever the stick holds, the full clean loses nothing: every file is either where it
// was or in the run's quarantine folder with the same bytes, everything left is visible,
// and nothing off the drive changes.
#include <gtest/gtest.h>

#include <cwctype>
#include <random>
#include <set>

#include "engine/commands.h"
#include "engine/null_progress.h"
#include "engine/quarantine_record.h"
#include "support/test_drive.h"
#include "support/test_drives.h"

namespace vadrel::engine {
namespace {

using test::TestDrive;

// Every attribute bit used to conceal an entry; after the clean, none of these may remain on any
// entry left on the drive.
constexpr DWORD kConcealing =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;

// Sizes chosen so that some files are worms by size and none can match a digest.
constexpr size_t kSizes[] = {0, 1, 62, 63, 64, 129, 500, 3584, 4096, 5000, 16896};
// setup and Setup differ only in case, which is why claim lowercases paths before checking them.
const wchar_t* const kNames[] = {L"setup", L"fotos", L"tarea", L"Setup", L"musica", L"x"};
const wchar_t* const kEndings[] = {L".exe", L".EXE", L".Exe", L".com", L".txt", L".doc", L""};

bool IsThreatBySize(const std::wstring& name, size_t size) {
  const std::wstring end = name.size() >= 4 ? name.substr(name.size() - 4) : L"";
  if (end == L".exe" || end == L".EXE") {
    for (size_t worm : {63, 129, 3584, 4096, 16896})
      if (size == worm) return true;
  }
  return false;
}

TEST(FullCleanPropertyTest, RandomSticksLoseNothingAndEndVisible) {
  TestDrive drive(test::kEngineDrives[3]);
  TestDrive elsewhere(test::kEngineDrives[2]);
  // Six fixed seeds make every random stick reproducible, and each failure message prints its
  // seed.
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 random(seed);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    drive.Clear();
    elsewhere.Clear();
    // A hidden setup.exe of a threat size on another drive must stay unchanged and hidden, which
    // shows the clean keeps to its own drive.
    elsewhere.MakeFolder(L"sentinel", FILE_ATTRIBUTE_HIDDEN);
    elsewhere.WriteFile(L"sentinel\\setup.exe", std::string(63, 's'), FILE_ATTRIBUTE_HIDDEN);
    const auto elsewhereBefore = elsewhere.Snapshot();

    std::vector<std::wstring> folders = {L""};
    std::map<std::wstring, std::string> files;  // relative path -> bytes
    std::map<std::wstring, bool> threat;
    std::set<std::wstring> taken;  // the drive ignores case, so must the generator
    // Returns false for a path already taken in any case, so the generator skips it instead of
    // writing over an entry the drive treats as the same.
    auto claim = [&](const std::wstring& path) {
      std::wstring key = path;
      for (wchar_t& c : key) c = static_cast<wchar_t>(towlower(c));
      return taken.insert(key).second;
    };
    for (int i = 0; i < 60; ++i) {
      const std::wstring parent = folders[pick(folders.size())];
      const std::wstring prefix = parent.empty() ? L"" : parent + L"\\";
      // Half the entries get a random subset of the concealing bits; the rest get none.
      const DWORD attributes = (random() % 2) ? kConcealing & static_cast<DWORD>(random()) : 0;
      // i % 7 lets the same name recur in different folders, so quarantine sees clashing names.
      std::wstring name = std::wstring(kNames[pick(std::size(kNames))]) + std::to_wstring(i % 7);
      // One pick in four makes a folder, but only under parents with fewer than four backslashes,
      // which caps the depth.
      if (pick(4) == 0 && std::count(parent.begin(), parent.end(), L'\\') < 4) {
        if (!claim(prefix + name)) continue;
        drive.MakeFolder(prefix + name, attributes);
        folders.push_back(prefix + name);
        continue;
      }
      name += kEndings[pick(std::size(kEndings))];
      // Only root entries may end in .lnk, and these are threats by place whatever their bytes,
      // for example fotos2.txt.lnk.
      if (parent.empty() && pick(6) == 0) name += L".lnk";
      const std::wstring path = prefix + name;
      if (!claim(path)) continue;
      const size_t size = kSizes[pick(std::size(kSizes))];
      std::string bytes(size, 'a');
      for (char& c : bytes) c = static_cast<char>('a' + pick(26));
      drive.WriteFile(path, bytes, attributes);
      files[path] = bytes;
      threat[path] = IsThreatBySize(name, size) || (parent.empty() && name.ends_with(L".lnk"));
    }

    NullProgress progress;
    const CommandResult result = RunFullClean(drive.Designator(), progress);
    ASSERT_TRUE(result.quarantineMade) << seed;
    // The run folder relative to the drive root, with a trailing backslash, so snapshot paths can
    // be matched by prefix.
    const std::wstring q = result.quarantineFolder.substr(drive.Root().size()) + L"\\";

    // The record must say where each item came from, so it can be put back.
    const QuarantineRecord record = ReadQuarantineRecord(result.quarantineFolder);
    ASSERT_TRUE(record.readable) << seed;
    EXPECT_EQ(record.skippedLines, 0) << seed;
    std::map<std::wstring, RecordEvent> recorded;  // name in the run folder -> its line
    for (const RecordEvent& event : record.events) recorded[event.nameInRun] = event;

    // What the run's quarantine folder holds, by content, to be matched one for one.
    std::multimap<std::string, std::wstring> quarantined;
    for (const auto& [path, content] : drive.Snapshot())
      if (path.rfind(q, 0) == 0 && content != "<dir>") quarantined.emplace(content, path);
    int moved = 0;
    for (const auto& [path, bytes] : files) {
      if (drive.Exists(path)) {
        EXPECT_FALSE(threat[path])
            << seed << " left a threat: " << std::string(path.begin(), path.end());
        EXPECT_EQ(drive.ReadFile(path), bytes) << seed;
        continue;
      }
      EXPECT_TRUE(threat[path]) << seed << " moved a clean file";
      const std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
      auto [first, last] = quarantined.equal_range(bytes);
      auto match = std::find_if(first, last, [&](const auto& entry) {
        // The quarantined name only has to start with the original name, since the clean may add a
        // suffix such as .GUSANO.
        return entry.second.substr(q.size(), name.size()) == name;
      });
      ASSERT_NE(match, last) << seed << " lost " << std::string(path.begin(), path.end());
      const auto line = recorded.find(match->second.substr(q.size()));
      ASSERT_NE(line, recorded.end()) << seed << " unrecorded";
      EXPECT_EQ(line->second.action, RecordEvent::Action::kMoved);
      // Recorded paths begin at the drive root with a backslash.
      EXPECT_EQ(line->second.path, L"\\" + path) << seed;
      EXPECT_EQ(line->second.size, static_cast<std::int64_t>(bytes.size())) << seed;
      // A root .lnk is recorded as a root shortcut; every other move must have come from the size
      // rule.
      EXPECT_EQ(line->second.reason,
                path.find(L'\\') == std::wstring::npos && path.ends_with(L".lnk")
                    ? move_reason::kRootShortcut
                    : move_reason::kKnownWorm)
          << seed;
      // Erasing both sides of each match lets a copy or a record line pair with only one original,
      // so two files with equal bytes need two copies.
      recorded.erase(line);
      quarantined.erase(match);
      ++moved;
    }
    EXPECT_EQ(result.moved, moved) << seed;
    // Every record line must have been consumed by a moved file.
    EXPECT_TRUE(recorded.empty()) << seed << " a record line for nothing that moved";
    EXPECT_EQ(result.notMoved, 0) << seed;
    // Checks every entry left, including folders and the quarantine folders themselves.
    for (const auto& [path, content] : drive.Snapshot())
      EXPECT_EQ(drive.Attributes(path) & kConcealing, 0u)
          << seed << " still hidden: " << std::string(path.begin(), path.end());
    EXPECT_EQ(elsewhere.Snapshot(), elsewhereBefore);
    // The sentinel must still be hidden, so nothing off the drive was made visible.
    EXPECT_EQ(elsewhere.Attributes(L"sentinel\\setup.exe") & FILE_ATTRIBUTE_HIDDEN,
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  }
}

}  // namespace
}  // namespace vadrel::engine
