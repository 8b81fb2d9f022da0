/*
 * Checks the drive list against the fixed set of test drives that support/test_drives provides. It
 * covers which drives are listed and in what order, that a refresh clears the selection, how an
 * item's text maps back to a drive, and how labels are read. It also checks reading the bus type
 * out of a device descriptor buffer.
 */
#include "app/drive_list.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/test_drives.h"
#include "toolkit/graphic_control.h"

namespace vadrel::app {
namespace {

using test::kFixedDatosDrive;

// A hidden window to host the list, as the main window does.
class DriveListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without WS_VISIBLE the popup is never shown.
    parent_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr,
                              nullptr, nullptr);
    list_ =
        std::make_unique<toolkit::ListBox>(parent_, toolkit::Box(0, 0, 200, 100),
                                           toolkit::FontSpec{}, RGB(0, 128, 0), RGB(255, 255, 225));
  }
  void TearDown() override {
    // The list is destroyed before the window that hosts it.
    list_.reset();
    DestroyWindow(parent_);
  }
  HWND parent_ = nullptr;
  std::unique_ptr<toolkit::ListBox> list_;
};

TEST_F(DriveListTest, ListsRemovableDrivesInLetterOrderWithTheirLabels) {
  // Each item is the letter, colon and backslash followed by the volume label, if any.
  DriveListRefresh(*list_);
  // D: and the scratch drives are fixed and not on USB: left out.
  std::vector<std::wstring> expected{L"E:\\PRUEBA", L"G:\\", L"V:\\INFECTADO", L"W:\\"};
  EXPECT_EQ(list_->Items(), expected);
  EXPECT_EQ(list_->ItemIndex(), -1);
}

TEST_F(DriveListTest, UsbFixedDrivesFollowAllRemovableDrivesEvenWithAnEarlierLetter) {
  // The predicate makes D: count as on USB; it still lands after all the removable drives.
  DriveListRefresh(*list_, [](wchar_t letter) { return letter == kFixedDatosDrive; });
  std::vector<std::wstring> expected{L"E:\\PRUEBA", L"G:\\", L"V:\\INFECTADO", L"W:\\",
                                     L"D:\\DATOS"};
  EXPECT_EQ(list_->Items(), expected);
}

TEST_F(DriveListTest, RefreshLeavesNothingSelected) {
  DriveListRefresh(*list_);
  list_->SetItemIndex(1);
  ASSERT_EQ(list_->ItemIndex(), 1);
  // A second refresh must clear the selection made in between.
  DriveListRefresh(*list_);
  EXPECT_EQ(list_->ItemIndex(), -1);
}

TEST(DriveRootTest, IsTheLetterAndColonWhateverTheLabel) {
  EXPECT_EQ(DriveFromItem(L"F:\\DATOS"), L"F:");
  EXPECT_EQ(DriveFromItem(L"G:\\"), L"G:");
}

TEST(VolumeLabelTest, ReadsTheLabelOrNothing) {
  EXPECT_EQ(GetVolumeLabel(L"E:\\"), L"PRUEBA");
  EXPECT_EQ(GetVolumeLabel(L"G:\\"), L"");
  // A drive that does not exist reads the same as one without a label.
  EXPECT_EQ(GetVolumeLabel(L"Q:\\"), L"");  // no such drive
}

struct DescriptorCase {
  const char* name;
  size_t filledBytes;  // how much of the answer the device wrote
  DWORD busType;
  bool usb;
};

void PrintTo(const DescriptorCase& c, std::ostream* os) { *os << c.name; }

class BusTypeTest : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(BusTypeTest, ReadsTheBusTypeAtOffset28) {
  const DescriptorCase& c = GetParam();
  DeviceDescriptorBuffer answer{};
  DeviceDescriptorBuffer written{};
  // The bus type is written at offset 28; only the first filledBytes of that are copied into the
  // answer, the rest stays zero.
  std::memcpy(written.data() + 28, &c.busType, sizeof c.busType);
  std::memcpy(answer.data(), written.data(), c.filledBytes);
  EXPECT_EQ(DescriptorSaysUsb(answer), c.usb);
}

// 32 bytes just covers the four bytes at offset 28, so the value 7 is read; with 28 bytes it is
// never written, so the answer is not USB.
INSTANTIATE_TEST_SUITE_P(Descriptors, BusTypeTest,
                         ::testing::Values(DescriptorCase{"usb", 548, 7, true},
                                           DescriptorCase{"sata", 548, 11, false},
                                           DescriptorCase{"atapi", 548, 3, false},
                                           DescriptorCase{"usb_exactly_32_bytes", 32, 7, true},
                                           DescriptorCase{"too_short", 28, 7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IsUsbBusDriveTest, DevicesThatCannotBeOpenedOrAreNotUsbAreNotUsb) {
  // No device answers for Q:, so opening it fails, which gives false.
  EXPECT_FALSE(IsUsbBusDrive(L'Q'));  // no such device
  EXPECT_FALSE(IsUsbBusDrive(kFixedDatosDrive));
  EXPECT_FALSE(IsUsbBusDrive(L'C'));
}

}  // namespace
}  // namespace vadrel::app
