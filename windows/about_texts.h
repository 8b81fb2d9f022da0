#pragma once

namespace vadrel::windows::about_texts {

// The About window's captions, kept apart from its layout. Lines are joined with CR LF;
// trailing spaces and empty lines are part of the texts.
extern const wchar_t kSlogan[];
extern const wchar_t kDedication[];
extern const wchar_t kCredits[];
extern const wchar_t kVersion[];
extern const wchar_t kContact[];
extern const wchar_t kQuotation[];
extern const wchar_t kHelp[];
extern const wchar_t kNote[];
extern const wchar_t kFreeware[];
extern const wchar_t kThanks[];
extern const wchar_t kDonation[];

}  // namespace vadrel::windows::about_texts
