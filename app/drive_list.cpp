/*
 * Fills the drive list with removable drives and with fixed drives on the USB bus, probing each
 * letter from C to Z. The bus test opens the volume's device and reads the bus type from a storage
 * property query. The label comes from the volume information. A refresh clears the list first,
 * then appends removable drives before USB fixed ones.
 */
#include "app/drive_list.h"

#include <winioctl.h>

#include <cstddef>
#include <cstring>

#include "base/unique_handle.h"

namespace vadrel::app {
namespace {

// Where STORAGE_DEVICE_DESCRIPTOR keeps the bus type, and the value that means USB.
constexpr size_t kBusTypeOffset = offsetof(STORAGE_DEVICE_DESCRIPTOR, BusType);
// These checks tie the byte offset and value given in the header to the system's struct and enum.
static_assert(kBusTypeOffset == 28);
constexpr DWORD kBusTypeUsb = BusTypeUsb;
static_assert(kBusTypeUsb == 7);

void ListDrivesOfType(toolkit::ListBox& list, UINT wantedType, const UsbBusTest* isUsb) {
  // No "insert a disk" box while empty card-reader slots are probed; the mode stays set
  // for the rest of the process.
  SetErrorMode(SEM_FAILCRITICALERRORS);
  for (wchar_t letter = L'C'; letter <= L'Z'; ++letter) {
    std::wstring root{letter, L':', L'\\'};
    if (GetDriveTypeW(root.c_str()) != wantedType) continue;
    // A null test admits every drive of the wanted type, which is how the removable pass calls it.
    if (isUsb && !(*isUsb)(letter)) continue;
    // For example, letter E with label DATA gives the item "E:\DATA". DriveFromItem later takes
    // its first two characters, "E:".
    list.Append(root + GetVolumeLabel(root));
  }
}

}  // namespace

bool DescriptorSaysUsb(const DeviceDescriptorBuffer& descriptor) {
  DWORD busType = 0;
  // memcpy reads the field from the byte buffer without assuming it is aligned.
  std::memcpy(&busType, descriptor.data() + kBusTypeOffset, sizeof busType);
  return busType == kBusTypeUsb;
}

bool IsUsbBusDrive(wchar_t letter) {
  std::wstring device = L"\\\\.\\";
  device += letter;
  device += L':';
  base::FileHandle handle(CreateFileW(device.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                      nullptr));
  if (!handle) return false;
  STORAGE_PROPERTY_QUERY query;
  std::memset(&query, 0, sizeof query);
  query.PropertyId = StorageDeviceProperty;
  query.QueryType = PropertyStandardQuery;
  DeviceDescriptorBuffer answer{};
  DWORD returned = 0;
  if (!DeviceIoControl(handle.Get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query,
                       answer.data(), static_cast<DWORD>(answer.size()), &returned, nullptr)) {
    return false;
  }
  return DescriptorSaysUsb(answer);
}

std::wstring GetVolumeLabel(const std::wstring& root) {
  wchar_t name[256] = {};
  wchar_t fileSystem[256] = {};
  DWORD serial = 0, maxComponent = 0, flags = 0;
  if (!GetVolumeInformationW(root.c_str(), name, 256, &serial, &maxComponent, &flags, fileSystem,
                             256)) {
    return {};
  }
  // Forces a terminator at the buffer's end before the text is copied out.
  name[255] = L'\0';
  return name;
}

void ListRemovableDrives(toolkit::ListBox& list) {
  list.Clear();
  ListDrivesOfType(list, DRIVE_REMOVABLE, nullptr);
}

void ListUsbFixedDrives(toolkit::ListBox& list, const UsbBusTest& isUsb) {
  ListDrivesOfType(list, DRIVE_FIXED, &isUsb);
}

void DriveListRefresh(toolkit::ListBox& list, const UsbBusTest& isUsb) {
  ListRemovableDrives(list);
  ListUsbFixedDrives(list, isUsb);
}

std::wstring DriveFromItem(const std::wstring& item) { return item.substr(0, 2); }

}  // namespace vadrel::app
