/*
 * Holds the fixed threat rules, one row each, and the small tests the scan builds on them.
 * ClassifyName picks which rules an entry's name brings into play. RuleHolds decides a rule from a
 * size read by FileSize, or a digest, and RuleNeedsDigest says when that digest must be worked out
 * at all. Rules are exposed in table order through ThreatSignatures.
 */
#include "engine/signatures.h"

#include <windows.h>

#include <algorithm>

#include "engine/paths.h"
#include "engine/quarantine_record.h"

namespace vadrel::engine {
namespace {

// This list has no digest list beside it, so its rule is decided by size alone and RuleNeedsDigest
// is false for it.
constexpr std::int64_t kWormSizes[] = {
    295290, 77824,  3584,  129,  462848, 503808, 356352, 3958272, 561152, 63,     159744,
    10752,  200704, 16896, 5488, 161792, 4096,   468087, 360772,  217088, 262144, 274432};
constexpr std::int64_t kTrojanSizes[] = {90112, 434176};
constexpr const char* kTrojanDigests[] = {"e6de4434f8f99f6cd495fbbaea083997",
                                          "5541b1615800fe67a417a9ee7e519edb"};
constexpr std::int64_t kSalitySizes[] = {103140};
constexpr const char* kSalityDigests[] = {"703db611c072fa19dd95e93a10a43208",
                                          "1f816c0a70685a0eb532cdc22691af80",
                                          "2f08905614724243806f8418859678ee"};
constexpr std::int64_t kCommandTrojanSizes[] = {66945};
constexpr const char* kCommandTrojanDigests[] = {"f730339b0a5f461b530d93bd57050dff"};

// Two rows share the ".TROYANO" suffix and reason but apply to different entry classes, so a name
// only ever meets one of them.
const ThreatRule kRules[] = {
    {"E1", EntryClass::kProgram, kWormSizes, {}, L".GUSANO", move_reason::kKnownWorm},
    {"E2", EntryClass::kProgram, kTrojanSizes, kTrojanDigests, L".TROYANO",
     move_reason::kKnownTrojan},
    {"E3", EntryClass::kProgram, kSalitySizes, kSalityDigests, L".SALITY", move_reason::kSality},
    {"C1", EntryClass::kCommand, kCommandTrojanSizes, kCommandTrojanDigests, L".TROYANO",
     move_reason::kKnownTrojan},
};

}  // namespace

const std::span<const ThreatRule> ThreatSignatures = kRules;

std::wstring RootArtifactPath(const std::wstring& root, const wchar_t* name) {
  return WithSeparator(root) + name;
}

EntryClass ClassifyName(std::wstring_view name) {
  // Checked before substr, whose start of size minus four would otherwise wrap around and throw
  // for a short name.
  if (name.size() < 4) return EntryClass::kNone;
  const std::wstring_view last = name.substr(name.size() - 4);
  if (last == L".exe" || last == L".EXE") return EntryClass::kProgram;
  if (last == L".com" || last == L".COM") return EntryClass::kCommand;
  return EntryClass::kNone;
}

bool RuleHolds(const ThreatRule& rule, std::int64_t size, std::string_view digest) {
  // A size in the list decides the rule at once, whatever the digest; a size of -1 from FileSize
  // fails the first test and is never looked up.
  if (size >= 0 && std::find(rule.sizes.begin(), rule.sizes.end(), size) != rule.sizes.end())
    return true;
  // Either way is enough, so a file whose size is not listed can still match by its digest alone.
  return std::any_of(rule.digests.begin(), rule.digests.end(),
                     [&](const char* known) { return digest == known; });
}

bool RuleNeedsDigest(const ThreatRule& rule) { return !rule.digests.empty(); }

std::int64_t FileSize(const std::wstring& longPath) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(longPath.c_str(), GetFileExInfoStandard, &data)) return -1;
  // The high half is widened before the shift so its bits are kept: high 1 and low 0 give
  // 4294967296.
  return (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace vadrel::engine
