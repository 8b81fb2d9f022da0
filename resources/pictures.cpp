/*
 * Turns a PNG resource into a GDI+ bitmap. Its bytes are copied into movable global memory, and a
 * stream over that memory is handed to GDI+, which is started once per process.
 */
#include "resources/pictures.h"

#include "resources/named_resources.h"

namespace vadrel::resources {
namespace {

void StartGdiplusOnce() {
  // The lambda runs only on the first call; the startup result is not checked.
  static ULONG_PTR token = [] {
    ULONG_PTR t = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&t, &input, nullptr);
    return t;
  }();
  (void)token;  // GDI+ stays up until the process ends, like the pictures it draws.
}

}  // namespace

std::unique_ptr<Gdiplus::Bitmap> DecodePicture(const std::wstring& name) {
  StartGdiplusOnce();
  NamedResource entry = LookUpResource(name, L"PNG");
  if (!entry.bytes) return nullptr;
  // The copy is needed because the stream is built over an HGLOBAL, which the resource's image is
  // not.
  HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, entry.size);
  if (!global) return nullptr;
  void* target = GlobalLock(global);
  CopyMemory(target, entry.bytes, entry.size);
  GlobalUnlock(global);
  IStream* stream = nullptr;
  // TRUE lets the stream free the memory on its last release, so GlobalFree is called only when no
  // stream was made.
  if (FAILED(CreateStreamOnHGlobal(global, TRUE, &stream))) {
    GlobalFree(global);
    return nullptr;
  }
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromStream(stream));
  stream->Release();  // the bitmap keeps its own reference
  // A bitmap that failed to decode is deleted here by its unique_ptr.
  if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) return nullptr;
  return bitmap;
}

void LoadResourcePicture(toolkit::Picture& image, const std::wstring& name) {
  image.SetBitmap(DecodePicture(name), name);
}

}  // namespace vadrel::resources
