// vadrel_bench: the benchmark's Windows half, driven by bench/run.sh.
//   generate DRIVE ENTRIES PROGRAM_MIB MANIFEST   build the synthetic stick
//   reset DRIVE MANIFEST                          back to the generated, infected state
//   engine DRIVE                                  the engine's headless full clean, timed
//   reference DRIVE LIST                          the minimal walk, timed; LIST gets the programs
//   pumpgap FILE MIB                              longest pause between pumps digesting FILE
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/clock.h"
#include "bench/reference_walk.h"
#include "bench/synthetic_stick.h"
#include "engine/commands.h"
#include "engine/digest.h"
#include "engine/null_progress.h"

namespace {

using namespace vadrel;

using bench::Seconds;

// Peak working set of this process so far, in MiB; the counters start zeroed, so a failed query
// reads as 0.
double PeakMegabytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// Measures the gaps between pumps; nothing else.
class GapProgress : public engine::NullProgress {
 public:
  void PumpMessages() override {
    const double now = Seconds();
    // last_ > 0 skips the first pump if Start was never called; gaps are kept in seconds and
    // printed in milliseconds.
    if (last_ > 0 && now - last_ > longest) longest = now - last_;
    last_ = now;
    ++pumps;
  }
  // Called just before the digest so the first gap is measured from the start of the work, not
  // from the first pump.
  void Start() { last_ = Seconds(); }
  double longest = 0;
  long pumps = 0;

 private:
  double last_ = 0;
};

int PumpGap(const std::wstring& path, long long mib) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  LARGE_INTEGER size;
  // MiB to bytes on a long long: 64 gives 64 << 20 = 67,108,864 with no overflow.
  size.QuadPart = mib << 20;
  // Moving the end of the file sizes it without writing any data; the unwritten contents read back
  // as zeros.
  SetFilePointerEx(file, size, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);
  GapProgress progress;
  progress.Start();
  const double start = Seconds();
  engine::FileDigest(path, progress);
  // One last pump after FileDigest returns, so the stretch after its final pump is counted as a
  // gap too.
  progress.PumpMessages();
  std::printf("digest of %lld MiB: %.2f s, %ld pumps, longest gap %.2f ms\n", mib,
              Seconds() - start, progress.pumps, progress.longest * 1000);
  DeleteFileW(path.c_str());
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // An absent mode becomes empty and falls through to the usage message with exit code 2.
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  if (mode == L"generate" && argc == 6) {
    bench::StickShape shape;
    shape.entries = _wtoi(argv[3]);
    // _wtoi yields an int, widened before the shift so that 4096 MiB does not overflow 32 bits.
    shape.programBytes = static_cast<long long>(_wtoi(argv[4])) << 20;
    bench::GenerateStick(argv[2], shape, argv[5]);
    return 0;
  }
  if (mode == L"reset" && argc == 4) {
    bench::ResetStick(argv[2], argv[3]);
    return 0;
  }
  if (mode == L"engine" && argc == 3) {
    // Read before the run so the printed peak can be set against what loading the program alone
    // costs.
    const double before = PeakMegabytes();
    engine::NullProgress progress;
    const double start = Seconds();
    const engine::CommandResult result = engine::RunFullClean(argv[2], progress);
    const double elapsed = Seconds() - start;
    std::printf(
        "engine: %.2f s, %d entries, %d processed, %d moved, peak memory %.1f MB "
        "(%.1f MB before the run)\n",
        elapsed, result.totalEntries, result.processedEntries, result.moved, PeakMegabytes(),
        before);
    // A fixed-form line the driving script picks out, separate from the human-readable one above.
    std::printf("SECONDS %.3f\n", elapsed);
    return 0;
  }
  if (mode == L"reference" && argc == 4) {
    const double start = Seconds();
    const bench::ReferenceResult result = bench::ReferenceWalk(argv[2]);
    const double elapsed = Seconds() - start;
    std::printf("reference: %.2f s, %d entries, %zu programs digested\n", elapsed, result.entries,
                result.programs.size());
    std::printf("SECONDS %.3f\n", elapsed);
    // The list's path is narrowed one character at a time, which keeps plain ASCII paths as they
    // are.
    std::wofstream list(std::string(argv[3], argv[3] + wcslen(argv[3])));
    for (const std::wstring& program : result.programs) list << program << L"\n";
    return 0;
  }
  // Passes PumpGap's status through: 1 when the test file cannot be created, 0 otherwise.
  if (mode == L"pumpgap" && argc == 4) return PumpGap(argv[2], _wtoi(argv[3]));
  std::fprintf(stderr, "usage: see bench/README.md\n");
  return 2;
}
