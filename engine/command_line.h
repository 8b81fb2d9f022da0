#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace vadrel::engine {

// One word of a command line, quotes removed. `begin` and `end` are its place in the line,
// quotes included, so the rest of the line after it can be taken as written.
struct CommandToken {
  std::wstring text;
  bool quoted = false;         // had at least one double quote: `""` is an empty word
  bool chainOperator = false;  // `&`, `&&`, `|` or `||` between two commands of cmd
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Splits a command line into words: blanks separate, double quotes group (and can open and
// close within a word). With `cmdChain`, the line is read the way cmd reads what follows
// /c: `&`, `&&`, `|`, `||` outside quotes separate commands and come back as chain
// operators, `^` makes the next character plain, and a redirection (`>`, `>>`, `<` and
// the name after it) is left out.
std::vector<CommandToken> SplitCommandLine(const std::wstring& line, bool cmdChain);

// How the thing a shortcut starts would use a file it names.
enum class FileUse {
  // Started or handed over as it is: it is code only when its own type runs.
  Named,
  // Given to a script host or interpreter (wscript, cscript, mshta, rundll32, regsvr32,
  // powershell -File), which runs it whatever its name says.
  RunByHost,
  // Shown by explorer: the folder (or file) the worm opens so that nothing seems wrong.
  OpenedByExplorer,
};

struct FileMention {
  std::wstring text;       // the path as written, quotes removed
  std::wstring directory;  // the folder it is relative to as written ("" when none is given)
  FileUse use = FileUse::Named;
};

// Every word a shortcut's target and arguments name that could be a file, and how it would
// be used: the target itself; its arguments, read the way the program the target names
// would read them when it is one of the script hosts, rundll32 (the part before the comma),
// regsvr32, powershell, cmd (what follows /c or /k, with its `&`/`|` chains, `start`
// and `call`) or explorer. Switches (words starting with `/` or `-`) are not files.
// Nothing is looked up on disk here.
std::vector<FileMention> MentionedFiles(const std::wstring& target, const std::wstring& arguments,
                                        const std::wstring& workingDirectory);

// Whether a file of this name runs as a program or script when it is opened: .vbs .vbe .js
// .jse .wsf .wsh .hta .bat .cmd .ps1 .exe .com .scr .pif .dll .cpl, in any case.
bool IsRunnableName(const std::wstring& name);

}  // namespace vadrel::engine
