/*
 * Checks the resources the program carries. It covers the named table set up by
 * RegisterNamedResources, the header layout of each WAV and PNG looked up by name and type, and
 * the manifest, version and icon records of the running executable read through FindResourceW. The
 * format checks parse the returned bytes directly with small little- and big-endian readers, so
 * they depend only on the pointer and size LookUpResource gives.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "resources/named_resources.h"

namespace vadrel::resources {
namespace {

// Little-endian read; each byte is promoted to int, and the top byte is cast first so a value of
// 0x80 or more is not shifted into int's sign bit.
uint32_t U32(const BYTE* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const BYTE* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Big-endian read, as PNG stores its header integers most significant byte first.
uint32_t BigU32(const BYTE* p) {
  return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}
// The four bytes of a chunk identifier, compared as text.
std::string Tag(const BYTE* p) { return std::string(reinterpret_cast<const char*>(p), 4); }

TEST(NamedResourcesTest, TenEntriesInTheirTableOrder) {
  // The table is filled by RegisterNamedResources, so it must run before NamedResources or
  // FindNamedResource are read.
  RegisterNamedResources();
  const wchar_t* names[] = {L"acabar",  L"ayuda",    L"iniciar", L"pasar",   L"normal3",
                            L"encima3", L"pulsado3", L"normal4", L"encima4", L"pulsado4"};
  const auto& list = NamedResources();
  ASSERT_EQ(list.size(), 10u);
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].name, names[i]);
    // The first four entries are sounds and the remaining six pictures; FindNamedResource must
    // return the address of the very entry in the list.
    EXPECT_EQ(list[i].type, i < 4 ? L"WAV" : L"PNG");
    EXPECT_NE(list[i].bytes, nullptr);
    EXPECT_EQ(FindNamedResource(names[i]), &list[i]);
  }
  // main_background exists and is checked below through LookUpResource, yet it is not part of the
  // named table.
  EXPECT_EQ(FindNamedResource(L"main_background"), nullptr);  // artwork, not a named entry
}

struct SoundCase {
  const wchar_t* name;
  uint32_t frames;
  bool samplerChunk;
};
// Each wide character is truncated to one byte, which keeps only plain ASCII names intact; the
// result serves as the gtest case name and printout.
std::string Narrow(const wchar_t* name) {
  std::wstring wide = name;
  return std::string(wide.begin(), wide.end());
}
void PrintTo(const SoundCase& c, std::ostream* os) { *os << Narrow(c.name); }

class SoundFormatTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundFormatTest, IsStereo16BitPcmAt44100WithItsFrameCount) {
  const SoundCase& c = GetParam();
  NamedResource r = LookUpResource(c.name, L"WAV");
  ASSERT_NE(r.bytes, nullptr);
  const BYTE* p = r.bytes;
  EXPECT_EQ(Tag(p), "RIFF");
  // The RIFF size field excludes its own 8 bytes of tag and size.
  EXPECT_EQ(U32(p + 4), r.size - 8);
  EXPECT_EQ(Tag(p + 8), "WAVE");
  EXPECT_EQ(Tag(p + 12), "fmt ");
  EXPECT_EQ(U32(p + 16), 16u);
  EXPECT_EQ(U16(p + 20), 1);       // PCM
  EXPECT_EQ(U16(p + 22), 2);       // stereo
  EXPECT_EQ(U32(p + 24), 44100u);  // frames per second
  // Byte rate is 44100 frames times 4 bytes, which is 176400. Block align 4 is 2 channels times 2
  // bytes, matching 16 bits per sample.
  EXPECT_EQ(U32(p + 28), 176400u);
  EXPECT_EQ(U16(p + 32), 4);
  EXPECT_EQ(U16(p + 34), 16);
  EXPECT_EQ(Tag(p + 36), "data");
  // Four bytes per frame: pasar has 886 frames, so 3544 data bytes and, with the 44-byte header, a
  // total size of 3588.
  EXPECT_EQ(U32(p + 40), 4 * c.frames);
  size_t after = 44 + 4 * static_cast<size_t>(c.frames);
  if (c.samplerChunk) {
    // One sound carries a further chunk after the data, an 8-byte header plus a 36-byte body. The
    // size is asserted first so the reads at after stay inside the resource.
    ASSERT_EQ(r.size, after + 8 + 36);
    EXPECT_EQ(Tag(p + after), "smpl");
    EXPECT_EQ(U32(p + after + 4), 36u);
  } else {
    EXPECT_EQ(r.size, after);
  }
}

// Frame counts per sound; the last argument names each instance after its resource.
INSTANTIATE_TEST_SUITE_P(Sounds, SoundFormatTest,
                         ::testing::Values(SoundCase{L"acabar", 53864, false},
                                           SoundCase{L"ayuda", 6710, false},
                                           SoundCase{L"iniciar", 21504, true},
                                           SoundCase{L"pasar", 886, false}),
                         [](const auto& info) { return Narrow(info.param.name); });

struct PictureCase {
  const wchar_t* name;
  uint32_t width, height;
  BYTE colourType;  // 6: RGBA, 2: RGB
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << Narrow(c.name); }

class PictureFormatTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureFormatTest, IsAn8BitNonInterlacedPngOfItsSize) {
  const PictureCase& c = GetParam();
  NamedResource r = LookUpResource(c.name, L"PNG");
  ASSERT_NE(r.bytes, nullptr);
  // 33 bytes cover the 8-byte signature plus the IHDR chunk's length, type, 13 data bytes and CRC,
  // so every read below, up to byte 28, stays in range.
  ASSERT_GT(r.size, 33u);
  const BYTE signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  EXPECT_EQ(std::memcmp(r.bytes, signature, 8), 0);
  // IHDR follows the signature and its 4-byte length; its data starts at 16 with width, height,
  // bit depth (24), colour type (25), compression, filter and interlace (28).
  EXPECT_EQ(Tag(r.bytes + 12), "IHDR");
  EXPECT_EQ(BigU32(r.bytes + 16), c.width);
  EXPECT_EQ(BigU32(r.bytes + 20), c.height);
  EXPECT_EQ(r.bytes[24], 8);  // bits per channel
  EXPECT_EQ(r.bytes[25], c.colourType);
  EXPECT_EQ(r.bytes[28], 0);  // not interlaced
}

// Also covers pictures outside the named table, reached by name and type alone.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureFormatTest,
    ::testing::Values(
        PictureCase{L"normal3", 130, 43, 6}, PictureCase{L"encima3", 130, 43, 6},
        PictureCase{L"pulsado3", 130, 43, 6}, PictureCase{L"normal4", 30, 43, 6},
        PictureCase{L"encima4", 30, 43, 6}, PictureCase{L"pulsado4", 30, 43, 6},
        PictureCase{L"main_background", 267, 261, 6}, PictureCase{L"main_social", 76, 20, 2},
        PictureCase{L"progress_background", 380, 180, 6},
        PictureCase{L"progress_cancel", 42, 42, 6}, PictureCase{L"busy_picture", 49, 49, 6},
        PictureCase{L"about_banner", 500, 130, 6}, PictureCase{L"about_art", 232, 110, 6},
        PictureCase{L"about_logo", 90, 102, 6}, PictureCase{L"about_donate", 103, 66, 6}),
    [](const auto& info) { return Narrow(info.param.name); });

TEST(ExecutableResourcesTest, ManifestAsksForCommonControls6AsInvoker) {
  // Type 24 is RT_MANIFEST and ID 1 the process manifest; a null module means the running test
  // executable.
  HRSRC info = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(info, nullptr);
  const char* text = static_cast<const char*>(LockResource(LoadResource(nullptr, info)));
  // The resource text need not end in a null, so its length comes from SizeofResource.
  std::string manifest(text, SizeofResource(nullptr, info));
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
}

TEST(ExecutableResourcesTest, VersionRecordSays8500AndAnIconIsThere) {
  HRSRC info = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_VERSION);
  ASSERT_NE(info, nullptr);
  const BYTE* block = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, info)));
  DWORD size = SizeofResource(nullptr, info);
  // VS_FIXEDFILEINFO starts with its signature, 0xFEEF04BD.
  const VS_FIXEDFILEINFO* fixed = nullptr;
  // The fixed part sits on a 4-byte boundary, so stepping by 4 finds the signature, and the bound
  // keeps the whole structure inside the block.
  for (DWORD i = 0; i + sizeof(VS_FIXEDFILEINFO) <= size; i += 4) {
    if (U32(block + i) == 0xFEEF04BD) {
      fixed = reinterpret_cast<const VS_FIXEDFILEINFO*>(block + i);
      break;
    }
  }
  ASSERT_NE(fixed, nullptr);
  // MAKELONG puts 8 in the high word and 5 in the low word, the most significant half of the file
  // version.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(5, 8));
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  // Only the presence of the icon group is checked, not its images.
  EXPECT_NE(FindResourceW(nullptr, L"MAINICON", RT_GROUP_ICON), nullptr);
}

}  // namespace
}  // namespace vadrel::resources
