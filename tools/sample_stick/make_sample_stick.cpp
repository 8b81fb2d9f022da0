// Fills a drive with a harmless imitation of a shortcut-virus infection, the way one
// looks on a user's stick: the user's folders and files hidden and marked system, a
// shortcut in place of each folder, autorun.inf, a RECYCLER folder, a script at the root
// and a program of a known worm's size deep in a folder. Nothing here runs anything.
//
//   make_sample_stick.exe E:
#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
constexpr char kHarmlessScript[] =
    "' Muestra de USB Vadrel: imita el script de un virus de accesos directos.\r\n"
    "' No hace nada.\r\n"
    "WScript.Quit\r\n";

std::wstring g_root;

bool MakeFolder(const std::wstring& relative, DWORD attributes = 0) {
  std::wstring path = g_root + relative;
  if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return false;
  }
  return attributes == 0 || SetFileAttributesW(path.c_str(), attributes);
}

bool WriteSample(const std::wstring& relative, const std::string& bytes, DWORD attributes = 0) {
  std::wstring path = g_root + relative;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == bytes.size() &&
         (attributes == 0 || SetFileAttributesW(path.c_str(), attributes));
}

// A real shell link, as the worm leaves one in place of each hidden folder.
bool MakeShortcut(const std::wstring& name, const std::wstring& folder) {
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    return false;
  }
  link->SetPath(L"C:\\windows\\system32\\wscript.exe");
  link->SetArguments((L"sytvsm.vbs \"" + folder + L"\"").c_str());
  link->SetIconLocation(L"C:\\windows\\system32\\shell32.dll", 3);
  IPersistFile* file = nullptr;
  bool ok = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
  if (ok) {
    ok = SUCCEEDED(file->Save((g_root + name).c_str(), TRUE));
    file->Release();
  }
  link->Release();
  return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 || wcslen(argv[1]) != 2 || argv[1][1] != L':') {
    std::fprintf(stderr, "usage: make_sample_stick.exe E:\n");
    return 2;
  }
  g_root = std::wstring(argv[1]) + L"\\";
  CoInitialize(nullptr);
  bool ok = true;

  // The user's own files, hidden by the worm.
  ok &= MakeFolder(L"Documentos", kHiddenSystem);
  ok &= WriteSample(L"Documentos\\Tarea de Historia.txt", "La independencia de 1810...\r\n");
  ok &= WriteSample(L"Documentos\\presupuesto 2014.csv", "mes;gasto\r\nenero;120\r\n");
  ok &= MakeFolder(L"Fotos", kHiddenSystem);
  ok &= MakeFolder(L"Fotos\\2014");
  ok &= MakeFolder(L"Fotos\\2014\\Vacaciones");
  ok &= WriteSample(L"Fotos\\2014\\Vacaciones\\playa.txt", "(una foto de la playa)\r\n");
  ok &= MakeFolder(L"M\u00fasica", kHiddenSystem);
  ok &=
      WriteSample(L"M\u00fasica\\canci\u00f3n favorita.txt", "la la la\r\n", FILE_ATTRIBUTE_HIDDEN);
  ok &= WriteSample(L"CV Mar\u00eda Jos\u00e9.txt",
                    "Curr\xc3\xad"
                    "culum\r\n",
                    kHiddenSystem);

  // What the worm adds.
  ok &= MakeShortcut(L"Documentos.lnk", L"Documentos");
  ok &= MakeShortcut(L"Fotos.lnk", L"Fotos");
  ok &= MakeShortcut(L"M\u00fasica.lnk", L"M\u00fasica");
  ok &= WriteSample(
      L"autorun.inf",
      "[AutoRun]\r\nopen=wscript.exe sytvsm.vbs\r\nshellexecute=wscript.exe sytvsm.vbs\r\n",
      kHiddenSystem);
  ok &= MakeFolder(L"RECYCLER", kHiddenSystem);
  ok &= MakeFolder(L"RECYCLER\\S-1-5-21-1482476501-1644491937-682003330-1013");
  ok &= WriteSample(L"RECYCLER\\S-1-5-21-1482476501-1644491937-682003330-1013\\Desktop.ini",
                    "[.ShellClassInfo]\r\n", kHiddenSystem);
  ok &= WriteSample(L"sytvsm.vbs", kHarmlessScript, kHiddenSystem);
  // 3584 bytes: a size the worm table knows. Plain text, not a program.
  std::string worm(3584, ' ');
  std::string note =
      "Muestra de USB Vadrel: imita el tama\xc3\xb1"
      "o de un gusano conocido.";
  worm.replace(0, note.size(), note);
  ok &= WriteSample(L"Fotos\\2014\\Vacaciones\\setup.exe", worm, kHiddenSystem);

  CoUninitialize();
  if (!ok) {
    std::fprintf(stderr, "could not write every sample file (error %lu)\n", GetLastError());
    return 1;
  }
  return 0;
}
