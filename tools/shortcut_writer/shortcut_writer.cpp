/*
 * Creates a shell link object through COM, sets its target, arguments and working directory, and
 * saves it through the link's IPersistFile interface. Each step runs only if the one before it
 * succeeded, and the whole outcome is one bool. The ComApartment lives for the entire call, so COM
 * stays initialised until both interfaces are released.
 */
#include "tools/shortcut_writer/shortcut_writer.h"

#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include "engine/shortcut_reader.h"

namespace vadrel::tools {

bool WriteShortcut(const std::wstring& shortcutPath, const std::wstring& target,
                   const std::wstring& arguments, const std::wstring& workingDirectory) {
  engine::ComApartment com;
  if (!com.Usable()) return false;
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    return false;
  // && stops at the first failing setter; a rejected target then skips the save, and false is
  // returned.
  bool saved = SUCCEEDED(link->SetPath(target.c_str())) &&
               SUCCEEDED(link->SetArguments(arguments.c_str())) &&
               SUCCEEDED(link->SetWorkingDirectory(workingDirectory.c_str()));
  if (saved) {
    IPersistFile* file = nullptr;
    saved = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    if (saved) {
      saved = SUCCEEDED(file->Save(shortcutPath.c_str(), TRUE));
      file->Release();
    }
  }
  // Released on every path once creation has succeeded, including after a failed setter or save.
  link->Release();
  return saved;
}

}  // namespace vadrel::tools
