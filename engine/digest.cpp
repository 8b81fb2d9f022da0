#include "engine/digest.h"

#include <windows.h>
// After windows.h, which it needs.
#include <wincrypt.h>

#include <vector>

#include "base/unique_handle.h"
#include "engine/paths.h"

namespace vadrel::engine {
namespace {

// Large enough that the system calls cost nothing next to the hashing, small enough that
// the window is serviced every fraction of a millisecond.
constexpr DWORD kBlockSize = 256 * 1024;

struct CryptoProviderTraits {
  using Type = HCRYPTPROV;
  static Type Invalid() { return 0; }
  static void Close(Type h) { CryptReleaseContext(h, 0); }
};
struct CryptoHashTraits {
  using Type = HCRYPTHASH;
  static Type Invalid() { return 0; }
  static void Close(Type h) { CryptDestroyHash(h); }
};
using CryptoProvider = base::UniqueHandle<CryptoProviderTraits>;
using CryptoHash = base::UniqueHandle<CryptoHashTraits>;

// Acquiring a provider costs far more than hashing a small program file: one serves the
// whole process.
HCRYPTPROV SharedProvider() {
  static const CryptoProvider provider = [] {
    HCRYPTPROV handle = 0;
    if (!CryptAcquireContextW(&handle, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
      handle = 0;
    return CryptoProvider(handle);
  }();
  return provider.Get();
}

class Md5 {
 public:
  explicit Md5(HCRYPTPROV provider) {
    HCRYPTHASH hash = 0;
    if (provider && CryptCreateHash(provider, CALG_MD5, 0, 0, &hash)) hash_.Reset(hash);
  }

  void Add(const BYTE* bytes, DWORD count) {
    if (hash_) CryptHashData(hash_.Get(), bytes, count, 0);
  }
  std::string HexText() const {
    BYTE value[16];
    DWORD length = sizeof value;
    if (!hash_ || !CryptGetHashParam(hash_.Get(), HP_HASHVAL, value, &length, 0) || length != 16)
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
  CryptoHash hash_;
};

base::FileHandle OpenForReading(const std::wstring& longPath) {
  return base::FileHandle(CreateFileW(longPath.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

}  // namespace

std::optional<std::string> FileDigest(const std::wstring& path, Progress& progress) {
  // One buffer for the whole run: the scan digests thousands of small files.
  static std::vector<BYTE> buffer(kBlockSize);
  Md5 md5(SharedProvider());
  const base::FileHandle file = OpenForReading(LongPath(path));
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
