#pragma once
#include <set>
#include <string>
#include <vector>

namespace vadrel::engine {

// What a root shortcut would launch from the stick: the files (never folders) on the
// drive of `driveRoot` ("E:\", "E:" or "\\?\E:\") that the shortcut's target, its
// arguments, or a cmd chain or powershell text inside them names, and that a script host
// or interpreter would run or that run by their own type (IsRunnableName). Paths written
// relative are looked for in the shortcut's working folder, then at the drive's root.
// Never a folder, a document, what explorer is told to open (nor anything inside such a
// folder, the root aside), anything under a link or junction, on another drive or a
// network share, anything that ".." would take above the root, a match by an 8.3 short
// name alone, the quarantine folder's content, nor the shortcut itself.
// Each comes once, as "\\?\E:\..." with the names the drive holds, in the order the
// shortcut names them. A shortcut that cannot be read (see ReadShortcut) gives nothing.
// Nothing is moved, written or started. A ComApartment held around a loop over many
// shortcuts saves starting COM for each.
std::vector<std::wstring> ShortcutPayloads(const std::wstring& shortcutPath,
                                           const std::wstring& driveRoot);

// Several shortcuts often start the same script: this remembers, for one run, which
// payloads were already taken, whatever the case of their names.
class PayloadDeduplicator {
 public:
  // True the first time a path comes, false whenever the same path came before.
  bool IsNew(const std::wstring& payloadPath);

 private:
  std::set<std::wstring> seen_;  // upper-cased
};

}  // namespace vadrel::engine
