#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/test_drive.h"

namespace vadrel::test {

constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// A stick as a shortcut virus leaves it: the root holds autorun.inf, a RECYCLER folder,
// two shortcuts and a script; the user's folders and files are hidden and marked system;
// a program of a known worm's size (3584 bytes) lies deep in a folder.
void MakeInfectedStick(const TestDrive& drive);

// What the run folder of a full clean of that stick holds: the items it must move, as they
// arrive in quarantine, and the run's record.
std::vector<std::wstring> InfectedStickThreats();

// The quarantine folders of every run so far ("Bichos ..." under "\Cuarentena").
std::vector<std::wstring> QuarantineRuns(const TestDrive& drive);

// The entries directly in a folder, names only, sorted.
std::vector<std::wstring> FolderNames(const TestDrive& drive, const std::wstring& relative);

// Snapshot entries outside "Cuarentena".
std::map<std::wstring, std::string> OutsideQuarantine(
    const std::map<std::wstring, std::string>& all);

}  // namespace vadrel::test
