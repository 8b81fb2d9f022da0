#pragma once
// Drive letters mapped by scripts/test-drives.txt in the test prefix.
namespace vadrel::test {
inline constexpr wchar_t kFixedDatosDrive = L'D';      // fixed, label DATOS, not on USB
inline constexpr wchar_t kLabelledRemovable = L'E';    // removable, label PRUEBA
inline constexpr wchar_t kUnlabelledRemovable = L'G';  // removable, no label
inline constexpr wchar_t kEngineDrives[] = {L'M', L'N', L'O', L'P'};  // fixed scratch drives
inline constexpr wchar_t kInfectedRemovable = L'V';                   // removable, label INFECTADO
inline constexpr wchar_t kSpareRemovable = L'W';                      // removable, no label
}  // namespace vadrel::test
