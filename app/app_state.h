#pragma once
#include <string>

namespace vadrel::app {

class TForm1;

// The program's shared state: one user, one thread, one command at a time. The progress,
// About and busy windows keep their own globals (Form2, RemovedCount, CancelRequested,
// PercentStep, Form3, Form4) beside their classes.
extern TForm1* Form1;

extern std::wstring DriveRoot;       // "E:", copied from the list when a command starts
extern std::wstring QuarantinePath;  // the latest run's quarantine folder
extern int TotalEntries;
extern std::wstring SavedStatusCaption;
extern std::wstring CountingCaption;

}  // namespace vadrel::app
