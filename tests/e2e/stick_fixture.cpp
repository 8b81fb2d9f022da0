/*
 * Builds the test sticks and reads back what a clean left on them. MakeInfectedStick writes a
 * fixed infected tree onto a cleared drive, and InfectedStickThreats lists what a full clean of
 * that tree should leave in its run folder. FolderNames, QuarantineRuns and OutsideQuarantine sort
 * or filter drive listings so tests can compare them with exact expectations.
 */
#include "e2e/stick_fixture.h"

#include <algorithm>

namespace vadrel::test {

void MakeInfectedStick(const TestDrive& drive) {
  drive.Clear();
  drive.MakeFolder(L"Documentos", kHiddenSystem);
  drive.WriteFile(L"Documentos\\tarea.txt", "la tarea de historia\r\n", FILE_ATTRIBUTE_HIDDEN);
  drive.WriteFile(L"Documentos\\notas.txt", "notas\r\n");
  drive.MakeFolder(L"Fotos", kHiddenSystem);
  drive.MakeFolder(L"Fotos\\2014");
  drive.WriteFile(L"Fotos\\2014\\playa.jpg", std::string(5000, 'j'), FILE_ATTRIBUTE_HIDDEN);
  drive.WriteFile(L"Fotos\\2014\\setup.exe", std::string(3584, 'w'), kHiddenSystem);
  // One byte over the size of setup.exe above, so only an exact size match may take a program.
  drive.WriteFile(L"Fotos\\2014\\visor.exe", std::string(3585, 'v'));  // not a worm size
  drive.WriteFile(L"CV.txt", "curriculum\r\n", kHiddenSystem | FILE_ATTRIBUTE_READONLY);

  drive.WriteFile(L"autorun.inf", "[AutoRun]\r\nopen=wscript.exe x.vbs\r\n", kHiddenSystem);
  drive.MakeFolder(L"RECYCLER", kHiddenSystem);
  drive.WriteFile(L"RECYCLER\\desktop.ini", "[.ShellClassInfo]\r\n", kHiddenSystem);
  drive.WriteFile(L"Documentos.lnk", "L shortcut to the worm\r\n");
  drive.WriteFile(L"Fotos.lnk", "L shortcut to the worm, again\r\n");
  drive.WriteFile(L"x.vbs", "WScript.Quit\r\n", kHiddenSystem);
}

std::vector<std::wstring> InfectedStickThreats() {
  // Kept in the order std::sort gives, the same as FolderNames, so the vectors compare directly;
  // setup.exe arrives with the .GUSANO suffix.
  return {L"Documentos.lnk", L"Fotos.lnk",        L"RECYCLER", L"Registro.txt",
          L"autorun.inf",    L"setup.exe.GUSANO", L"x.vbs"};
}

std::vector<std::wstring> FolderNames(const TestDrive& drive, const std::wstring& relative) {
  std::vector<std::wstring> names = drive.Names(relative);
  // Sorting makes results independent of the order in which the drive lists entries.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::wstring> QuarantineRuns(const TestDrive& drive) {
  return FolderNames(drive, L"Cuarentena");
}

std::map<std::wstring, std::string> OutsideQuarantine(
    const std::map<std::wstring, std::string>& all) {
  std::map<std::wstring, std::string> outside;
  for (const auto& [path, content] : all) {
    // rfind at 0 is a prefix test, so any path starting with Cuarentena, such as "Cuarentena (2)",
    // is also left out.
    if (path.rfind(L"Cuarentena", 0) != 0) outside[path] = content;
  }
  return outside;
}

}  // namespace vadrel::test
