#pragma once
#include <string>

namespace vadrel::windows {
class TForm2;
class TForm3;
class TForm4;
}  // namespace vadrel::windows

namespace vadrel::app {

class TForm1;

// The program's shared state: one user, one thread, one command at a time.
extern TForm1* Form1;
extern windows::TForm2* Form2;  // always the latest progress window
extern windows::TForm3* Form3;
extern windows::TForm4* Form4;  // always the latest busy window

extern std::wstring DriveRoot;       // "E:", copied from the list when a command starts
extern std::wstring QuarantinePath;  // the latest run's quarantine folder
extern int RemovedCount;
extern bool CancelRequested;
extern int TotalEntries;
extern int PercentStep;
extern std::wstring SavedStatusCaption;
extern std::wstring CountingCaption;

}  // namespace vadrel::app
