#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vadrel::engine {

// Names that infections leave at the root of a stick, in the order they are moved.
inline constexpr const wchar_t* RootArtifactNames[] = {
    L"autorun.inf",    L"recycler",      L"sytvsm.exe",   L"winlogon.exe", L"m2nl.bat",
    L"explorer.exe",   L"autorun.exe",   L"SysLive.exe",  L"config",       L"DrivesGuideInfo",
    L"SafeDrv.exe",    L"kasper",        L"Imel.dll.vbs", L"5710112.vbs",  L"sxs.exe",
    L"sscviihost.exe", L"new folder.exe"};

// Root ("E:" or "E:\") + name with exactly one separator between them.
std::wstring RootArtifactPath(const std::wstring& root, const wchar_t* name);

// Which rules look at an entry, decided by the last four characters of its name compared
// with case: ".exe"/".EXE" programs, ".com"/".COM" commands. Any other mix of case
// (".Exe", ".cOM") is not tested at all, so a name shorter than four never is.
enum class EntryClass { kNone, kProgram, kCommand };
EntryClass ClassifyName(std::wstring_view name);

struct ThreatRule {
  const char* id;
  EntryClass appliesTo;
  std::span<const std::int64_t> sizes;
  std::span<const char* const> digests;  // lower-case MD5 text
  const wchar_t* suffix;
  const wchar_t* reason;  // why a match is quarantined, as the run's record tells it
};

// E1, E2, E3 for programs and C1 for commands, each an independent test, in the order the
// scan applies them.
extern const std::span<const ThreatRule> ThreatSignatures;

// A size of -1 (unreadable) matches no size; digests compare character for character.
bool RuleHolds(const ThreatRule& rule, std::int64_t size, std::string_view digest);
// Whether the rule can only be decided with the file's digest in hand.
bool RuleNeedsDigest(const ThreatRule& rule);

// The file's length from a directory look-up of its path; -1 when nothing is found.
std::int64_t FileSize(const std::wstring& longPath);

}  // namespace vadrel::engine
