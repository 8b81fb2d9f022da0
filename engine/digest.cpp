#include "engine/digest.h"

#include <windows.h>
// After windows.h, which it needs.
#include <wincrypt.h>

#include <vector>

#include "engine/paths.h"

namespace vadrel::engine {
namespace {

// Large enough that the system calls cost nothing next to the hashing, small enough that
// the window is serviced every fraction of a millisecond.
constexpr DWORD kBlockSize = 256 * 1024;

// The provider is acquired once for the whole process: acquiring it costs far more than
// hashing a small program file.
class CryptoProvider {
 public:
  CryptoProvider() {
    if (!CryptAcquireContextW(&handle_, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
      handle_ = 0;
  }
  ~CryptoProvider() {
    if (handle_) CryptReleaseContext(handle_, 0);
  }
  CryptoProvider(const CryptoProvider&) = delete;
  CryptoProvider& operator=(const CryptoProvider&) = delete;
  HCRYPTPROV Get() const { return handle_; }

 private:
  HCRYPTPROV handle_ = 0;
};

class Md5 {
 public:
  explicit Md5(HCRYPTPROV provider) {
    if (!provider || !CryptCreateHash(provider, CALG_MD5, 0, 0, &hash_)) hash_ = 0;
  }
  ~Md5() {
    if (hash_) CryptDestroyHash(hash_);
  }
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;

  void Add(const BYTE* bytes, DWORD count) {
    if (hash_) CryptHashData(hash_, bytes, count, 0);
  }
  std::string HexText() const {
    BYTE value[16];
    DWORD length = sizeof value;
    if (!hash_ || !CryptGetHashParam(hash_, HP_HASHVAL, value, &length, 0) || length != 16)
      return std::string();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (BYTE b : value) {
      text.push_back(kHex[b >> 4]);
      text.push_back(kHex[b & 15]);
    }
    return text;
  }

 private:
  HCRYPTHASH hash_ = 0;
};

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::wstring& longPath)
      : handle_(CreateFileW(longPath.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {}
  ~ReadOnlyFile() {
    if (Valid()) CloseHandle(handle_);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

std::optional<std::string> FileDigest(const std::wstring& path, Progress& progress) {
  static const CryptoProvider provider;
  // One buffer for the whole run: the scan digests thousands of small files.
  static std::vector<BYTE> buffer(kBlockSize);
  Md5 md5(provider.Get());
  ReadOnlyFile file(LongPath(path));
  if (file.Valid()) {
    DWORD got = 0;
    while (ReadFile(file.Get(), buffer.data(), kBlockSize, &got, nullptr) && got > 0) {
      md5.Add(buffer.data(), got);
      if (got < kBlockSize) break;
      progress.PumpMessages();
      if (progress.CancelRequested()) return std::nullopt;
    }
  }
  std::string text = md5.HexText();
  return text.empty() ? std::string(kEmptyDigest) : text;
}

}  // namespace vadrel::engine
