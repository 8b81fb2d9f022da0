/*
 * Defines the shared globals declared beside it, each starting null, empty or zero.
 */
#include "app/app_state.h"

namespace vadrel::app {

TForm1* Form1 = nullptr;

std::wstring DriveRoot;
std::wstring QuarantinePath;
int TotalEntries = 0;
std::wstring SavedStatusCaption;
std::wstring CountingCaption;

}  // namespace vadrel::app
