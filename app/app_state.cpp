#include "app/app_state.h"

namespace vadrel::app {

TForm1* Form1 = nullptr;
windows::TForm2* Form2 = nullptr;
windows::TForm3* Form3 = nullptr;
windows::TForm4* Form4 = nullptr;

std::wstring DriveRoot;
std::wstring QuarantinePath;
int RemovedCount = 0;
bool CancelRequested = false;
int TotalEntries = 0;
int PercentStep = 0;
std::wstring SavedStatusCaption;
std::wstring CountingCaption;

}  // namespace vadrel::app
