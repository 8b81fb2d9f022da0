#pragma once
#include <windows.h>

#include <array>
#include <functional>
#include <string>

#include "toolkit/list_box.h"

namespace vadrel::app {

// The answer buffer of the storage property query, zeroed before the call: room for the
// device descriptor and the vendor, product and serial texts that follow it.
inline constexpr size_t kDeviceDescriptorBytes = 548;
using DeviceDescriptorBuffer = std::array<BYTE, kDeviceDescriptorBytes>;

// Whether a storage device descriptor names the USB bus (bus type, 32 bits at byte 28,
// equal to 7). A descriptor shorter than 32 bytes leaves the zero there: not USB.
bool DescriptorSaysUsb(const DeviceDescriptorBuffer& descriptor);

// Asks the volume's device for its bus type; false when it cannot be opened or does not
// answer. The device handle is closed on every path.
bool IsUsbBusDrive(wchar_t letter);

// The volume label, or empty text when the volume cannot be read.
std::wstring GetVolumeLabel(const std::wstring& root);

using UsbBusTest = std::function<bool(wchar_t letter)>;

// Clears the list and lists every removable drive from C to Z as letter + ":\" + label.
void ListRemovableDrives(toolkit::ListBox& list);
// Appends every fixed drive from C to Z that is on the USB bus.
void ListUsbFixedDrives(toolkit::ListBox& list, const UsbBusTest& isUsb = IsUsbBusDrive);
// The two, always as a pair: a refresh leaves nothing selected.
void DriveListRefresh(toolkit::ListBox& list, const UsbBusTest& isUsb = IsUsbBusDrive);

// The drive designator a command works on: the first two characters of the item ("E:").
std::wstring DriveFromItem(const std::wstring& item);

}  // namespace vadrel::app
