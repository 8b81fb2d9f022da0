/*
 * Tests FileDigest, which returns the hex MD5 of a file's bytes, read in blocks while pumping a
 * progress object. The cases check known digests, and check that a hidden, read-only file is read
 * without being changed. They also check that a missing path, a folder or a file held without
 * sharing gives kEmptyDigest. Finally, a cancel set during a pump must end the read with nullopt.
 */
#include "engine/digest.h"

#include <gtest/gtest.h>

#include <optional>

#include "recording_progress.h"
#include "support/test_drive.h"
#include "support/test_drives.h"

namespace vadrel::engine {
namespace {

using test::RecordingProgress;
using test::TestDrive;

TEST(FileDigestTest, MatchesTheTestSuiteOfRfc1321) {
  struct Case {
    std::string content;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      // Many blocks, and a last one that is not full.
      {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
  };
  TestDrive drive(test::kEngineDrives[1]);
  drive.Clear();
  for (const Case& c : cases) {
    drive.WriteFile(L"file.bin", c.content, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    RecordingProgress progress;
    EXPECT_EQ(FileDigest(drive.Path(L"file.bin"), progress), c.digest) << c.content.size();
    // Only content over 512 KiB is required to pump at least twice; of these cases, only the
    // 1,000,000-byte one qualifies.
    if (c.content.size() > 512 * 1024) {
      EXPECT_GE(progress.pumps, 2);
    }
    // Cleared so that the next case can rewrite the same file, which WriteFile left read-only.
    drive.SetAttributes(L"file.bin", FILE_ATTRIBUTE_NORMAL);
    // Nothing was written to it.
    EXPECT_EQ(drive.ReadFile(L"file.bin"), c.content);
  }
}

TEST(FileDigestTest, AFileThatCannotBeOpenedHasTheDigestOfNothing) {
  TestDrive drive(test::kEngineDrives[1]);
  drive.Clear();
  drive.MakeFolder(L"folder.exe");
  drive.WriteFile(L"held.exe", "held open without sharing");
  // Share mode 0 keeps any other open of the file failing until held is closed.
  HANDLE held = CreateFileW(drive.Path(L"held.exe").c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  RecordingProgress progress;
  for (const wchar_t* name : {L"missing.exe", L"folder.exe", L"held.exe"})
    EXPECT_EQ(FileDigest(drive.Path(name), progress), kEmptyDigest) << name;
  CloseHandle(held);
  EXPECT_EQ(FileDigest(drive.Path(L"held.exe"), progress), "6a2d5f85c3b326c4a6d2ed1468fcc2ac")
      << "once released it is read (digest of the text written)";
}

// Cancel between two blocks ends the digest there, with no digest to judge by.
TEST(FileDigestTest, ACancelRequestBetweenBlocksEndsItWithoutADigest) {
  TestDrive drive(test::kEngineDrives[1]);
  drive.Clear();
  drive.WriteFile(L"big.exe", std::string(4 * 1024 * 1024, 'b'));
  RecordingProgress progress;
  // The cancel is set on the first pump, so FileDigest must check it right after that pump and
  // read no more blocks; pumps stays at 1.
  progress.onPump = [&] { progress.cancel = true; };
  EXPECT_EQ(FileDigest(drive.Path(L"big.exe"), progress), std::nullopt);
  EXPECT_EQ(progress.pumps, 1);
  RecordingProgress untouched;
  EXPECT_EQ(FileDigest(drive.Path(L"big.exe"), untouched), "b83f9394092e15bdcda585cd8e776dc6");
  // The same 4 MiB read in full pumps at least four times, against the single pump of the
  // cancelled read.
  EXPECT_GE(untouched.pumps, 4);
}

}  // namespace
}  // namespace vadrel::engine
