/*
 * Walks a drive recursively through a long path, writing archive-only attributes to every entry,
 * counting entries and MD5-digesting each program while recording its path. One verify-only
 * CryptoAPI context is acquired per walk and shared by every digest, and each digest creates and
 * destroys its own hash object. The hash value is fetched and then dropped, so only the cost of
 * reading and hashing counts.
 */
#include "bench/reference_walk.h"

#include <windows.h>
// After windows.h, which it needs.
#include <wincrypt.h>

namespace vadrel::bench {
namespace {

void Digest(HCRYPTPROV provider, const std::wstring& path) {
  // Static, so every digest reuses one 64 KiB buffer instead of putting it on the stack.
  static BYTE buffer[64 * 1024];
  HCRYPTHASH hash = 0;
  if (!CryptCreateHash(provider, CALG_MD5, 0, 0, &hash)) return;
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD got = 0;
    // Stops on a read error or at end of file, where ReadFile succeeds with zero bytes; a file
    // that fails to open still gets an empty hash finished.
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
      CryptHashData(hash, buffer, got, 0);
    CloseHandle(file);
  }
  BYTE value[16];
  DWORD length = sizeof value;
  CryptGetHashParam(hash, HP_HASHVAL, value, &length, 0);
  CryptDestroyHash(hash);
}

void Walk(HCRYPTPROV provider, const std::wstring& folder, ReferenceResult& result) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = folder + name;
    // Written unconditionally, without reading the entry's attributes first.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_ARCHIVE);
    ++result.entries;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      Walk(provider, path + L"\\", result);
    } else if (name.size() >= 4) {
      const std::wstring end = name.substr(name.size() - 4);
      if (end == L".exe" || end == L".EXE" || end == L".com" || end == L".COM") {
        Digest(provider, path);
        result.programs.push_back(path);
      }
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

}  // namespace

ReferenceResult ReferenceWalk(const std::wstring& drive) {
  ReferenceResult result;
  HCRYPTPROV provider = 0;
  if (!CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
    return result;
  Walk(provider, L"\\\\?\\" + drive + L"\\", result);
  CryptReleaseContext(provider, 0);
  return result;
}

}  // namespace vadrel::bench
