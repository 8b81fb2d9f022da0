#include "engine/command_line.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

namespace vadrel::engine {
namespace {

// cmd /c cmd /c ... nests as deep as a worm likes, and each level reads the rest of the
// line again; nothing real goes past a few levels of a few hundred characters.
constexpr int kDeepestNesting = 16;
constexpr std::size_t kMostCharactersRead = 1 << 18;

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// "-f", "-fi" ... "-file": PowerShell takes any beginning of an option's name.
bool IsAbbreviationOf(const std::wstring& option, const wchar_t* name) {
  return !option.empty() && std::wstring_view(name).substr(0, option.size()) == option;
}

bool IsSwitch(const std::wstring& word) {
  return !word.empty() && (word[0] == L'/' || word[0] == L'-');
}

enum class Program { Other, Cmd, Explorer, ScriptHost, Mshta, Rundll32, Regsvr32, PowerShell };

// What a command's first word starts, by its file name alone: "C:\WINDOWS\system32\CMD.EXE",
// "%SystemRoot%\System32\cmd.exe" and "cmd" are all cmd.
Program ProgramOf(const std::wstring& word) {
  std::wstring name = Lower(word.substr(word.find_last_of(L"\\/") + 1));
  if (name.size() > 4 && name.compare(name.size() - 4, 4, L".exe") == 0)
    name.resize(name.size() - 4);
  if (name == L"cmd") return Program::Cmd;
  if (name == L"explorer") return Program::Explorer;
  if (name == L"wscript" || name == L"cscript") return Program::ScriptHost;
  if (name == L"mshta") return Program::Mshta;
  if (name == L"rundll32") return Program::Rundll32;
  if (name == L"regsvr32") return Program::Regsvr32;
  if (name == L"powershell" || name == L"pwsh") return Program::PowerShell;
  return Program::Other;
}

class MentionCollector {
 public:
  explicit MentionCollector(std::vector<FileMention>& out) : out_(out) {}

  // One program started with its arguments (the rest of its line, as written). A command
  // of a cmd line has its arguments read with cmd's escapes and redirections.
  void Command(const std::wstring& program, const std::wstring& arguments,
               const std::wstring& directory, bool fromCmd, int depth) {
    if (depth > kDeepestNesting || !Read(arguments)) return;
    Add(program, directory, FileUse::Named);
    const std::vector<CommandToken> words = SplitCommandLine(arguments, fromCmd);
    switch (ProgramOf(program)) {
      case Program::Cmd:
        CmdArguments(arguments, words, directory, depth);
        return;
      case Program::Explorer:
        // "explorer /e,_\Documentos" or "explorer /select,x": every piece between the commas.
        for (const CommandToken& word : words) {
          for (std::size_t start = 0; start <= word.text.size();) {
            std::size_t comma = word.text.find(L',', start);
            if (comma == std::wstring::npos) comma = word.text.size();
            Add(word.text.substr(start, comma - start), directory, FileUse::OpenedByExplorer);
            start = comma + 1;
          }
        }
        return;
      case Program::ScriptHost:
      case Program::Mshta:
      case Program::Regsvr32:
        // Their own switches start with "/" ("//B" for the script hosts); the first other
        // word is what they run, the words after it are handed to that.
        HostRunsFirstWord(words, directory);
        return;
      case Program::Rundll32:
        // "rundll32 ~$WQWQ.FAT32,_ldr@16 desktop.ini": the library is what comes before
        // the comma of the first word.
        for (std::size_t i = 0; i < words.size(); ++i) {
          if (i == 0)
            Add(words[i].text.substr(0, words[i].text.find(L',')), directory, FileUse::RunByHost);
          else
            Add(words[i].text, directory, FileUse::Named);
        }
        return;
      case Program::PowerShell:
        PowerShellArguments(words, directory);
        return;
      case Program::Other:
        for (const CommandToken& word : words) Add(word.text, directory, FileUse::Named);
        return;
    }
  }

 private:
  // Counts what is read; false once a line has made us read too much.
  bool Read(const std::wstring& text) {
    charactersRead_ += text.size();
    return charactersRead_ <= kMostCharactersRead;
  }

  void Add(const std::wstring& text, const std::wstring& directory, FileUse use) {
    if (text.empty() || IsSwitch(text)) return;
    out_.push_back({text, directory, use});
  }

  void HostRunsFirstWord(const std::vector<CommandToken>& words, const std::wstring& directory) {
    bool runSeen = false;
    for (const CommandToken& word : words) {
      if (IsSwitch(word.text)) continue;
      Add(word.text, directory, runSeen ? FileUse::Named : FileUse::RunByHost);
      runSeen = true;
    }
  }

  // cmd runs what follows its /c or /k switch; without one it runs nothing by itself.
  void CmdArguments(const std::wstring& arguments, const std::vector<CommandToken>& words,
                    const std::wstring& directory, int depth) {
    for (const CommandToken& word : words) {
      const std::size_t at = word.begin;
      if (arguments[at] != L'/' || at + 1 >= arguments.size()) continue;
      const wchar_t letter = static_cast<wchar_t>(std::towlower(arguments[at + 1]));
      if (letter != L'c' && letter != L'k') continue;
      Chain(CmdCommandText(arguments.substr(at + 2)), directory, depth + 1);
      return;
    }
  }

  // cmd's own rule for a line after /c that starts with a quote: it is kept as written
  // only when it holds exactly two quotes with nothing special between them; otherwise
  // the first and the last quote go ("/c "start "" x.vbs & start explorer y"").
  static std::wstring CmdCommandText(const std::wstring& text) {
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) ++first;
    if (first == text.size() || text[first] != L'"') return text;
    const std::size_t last = text.rfind(L'"');
    const auto quotes = std::count(text.begin(), text.end(), L'"');
    const bool special =
        text.substr(first, last - first).find_first_of(L"&<>()@^|") != std::wstring::npos;
    if (quotes == 2 && !special) return text;
    if (last == first) return text.substr(first + 1);
    return text.substr(first + 1, last - first - 1) + text.substr(last + 1);
  }

  // A cmd line: commands joined by &, &&, | or ||, each run in turn.
  void Chain(const std::wstring& line, const std::wstring& directory, int depth) {
    if (!Read(line)) return;
    const std::vector<CommandToken> tokens = SplitCommandLine(line, true);
    std::size_t first = 0;
    for (std::size_t i = 0; i <= tokens.size(); ++i) {
      if (i < tokens.size() && !tokens[i].chainOperator) continue;
      if (i > first) ChainCommand(line, tokens, first, i, directory, depth);
      first = i + 1;
    }
  }

  // The words [first, last) of one command of a chain.
  void ChainCommand(const std::wstring& line, const std::vector<CommandToken>& tokens,
                    std::size_t first, std::size_t last, const std::wstring& directory, int depth) {
    auto argumentsAfter = [&](std::size_t word) {
      return line.substr(tokens[word].end, tokens[last - 1].end - tokens[word].end);
    };
    const std::wstring verb = Lower(tokens[first].text);
    if (verb == L"call") {
      if (first + 1 < last)
        Command(tokens[first + 1].text, argumentsAfter(first + 1), directory, true, depth + 1);
      return;
    }
    if (verb != L"start") {
      Command(tokens[first].text, argumentsAfter(first), directory, true, depth + 1);
      return;
    }
    // start ["title"] [/D folder] [/MIN /B /WAIT ... /NODE n /AFFINITY mask] program args
    std::size_t i = first + 1;
    if (i < last && line[tokens[i].begin] == L'"') ++i;  // a quoted first word is the title
    std::wstring startDirectory = directory;
    for (; i < last && StartsWith(tokens[i].text, L"/"); ++i) {
      const std::wstring option = Lower(tokens[i].text);
      if (StartsWith(option, L"/d")) {
        std::wstring folder = tokens[i].text.substr(2);
        if (folder.empty() && i + 1 < last) folder = tokens[++i].text;
        startDirectory = Within(directory, folder);
      } else if (option == L"/node" || option == L"/affinity") {
        ++i;
      }
    }
    if (i < last) Command(tokens[i].text, argumentsAfter(i), startDirectory, true, depth + 1);
  }

  // "start /D folder": a folder relative to the one the command runs in.
  static std::wstring Within(const std::wstring& directory, const std::wstring& folder) {
    const bool absolute =
        folder.size() >= 2 && (folder[1] == L':' || folder[0] == L'\\' || folder[0] == L'/');
    if (absolute || directory.empty()) return folder;
    return directory + L"\\" + folder;
  }

  // powershell [-NoProfile -ExecutionPolicy Bypass -WindowStyle Hidden ...]
  //   -File script args | -Command text | text
  // Any unambiguous beginning of an option's name is that option.
  void PowerShellArguments(const std::vector<CommandToken>& words, const std::wstring& directory) {
    // The command text is the remaining words joined by blanks, as PowerShell joins them.
    auto textFrom = [&](std::size_t first) {
      std::wstring text;
      for (std::size_t j = first; j < words.size(); ++j) text += words[j].text + L" ";
      return text;
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (!IsSwitch(words[i].text)) {
        PowerShellText(textFrom(i), directory);
        return;
      }
      const std::wstring option = Lower(words[i].text.substr(1));
      if (option.empty()) continue;
      if (IsAbbreviationOf(option, L"file")) {
        for (std::size_t j = i + 1; j < words.size(); ++j)
          Add(words[j].text, directory, j == i + 1 ? FileUse::RunByHost : FileUse::Named);
        return;
      }
      if (IsAbbreviationOf(option, L"command")) {
        PowerShellText(textFrom(i + 1), directory);
        return;
      }
      // -EncodedCommand holds no readable names.
      if (IsAbbreviationOf(option, L"encodedcommand") || option == L"ec") return;
      const bool takesValue = !StartsWith(option, L"no") && option != L"sta" && option != L"mta" &&
                              option != L"help" && option != L"?";
      if (takesValue) ++i;
    }
  }

  // PowerShell's own text: words in single or double quotes, separated by blanks and
  // ; | & ( ) { } , =. Each word that names a file is handed over as it is.
  void PowerShellText(const std::wstring& text, const std::wstring& directory) {
    std::wstring word;
    wchar_t quote = 0;
    auto flush = [&] {
      Add(word, directory, FileUse::Named);
      word.clear();
    };
    for (wchar_t c : text) {
      if (quote) {
        if (c == quote)
          quote = 0;
        else
          word.push_back(c);
      } else if (c == L'\'' || c == L'"') {
        quote = c;
      } else if (IsBlank(c) || std::wstring_view(L";|&(){},=").find(c) != std::wstring::npos) {
        flush();
      } else {
        word.push_back(c);
      }
    }
    flush();
  }

  std::vector<FileMention>& out_;
  std::size_t charactersRead_ = 0;
};

}  // namespace

std::vector<CommandToken> SplitCommandLine(const std::wstring& line, bool cmdChain) {
  std::vector<CommandToken> tokens;
  std::size_t i = 0;
  const std::size_t n = line.size();
  bool dropNextWord = false;  // the file a redirection writes to or reads from
  while (i < n) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    if (cmdChain && (line[i] == L'&' || line[i] == L'|')) {
      CommandToken op;
      op.begin = i;
      op.text = line[i];
      if (i + 1 < n && line[i + 1] == line[i]) op.text.push_back(line[++i]);
      op.end = ++i;
      op.chainOperator = true;
      tokens.push_back(op);
      dropNextWord = false;
      continue;
    }
    if (cmdChain && (line[i] == L'>' || line[i] == L'<')) {
      while (i < n && (line[i] == L'>' || line[i] == L'<' || line[i] == L'&')) ++i;
      dropNextWord = true;
      continue;
    }
    CommandToken word;
    word.begin = i;
    bool inQuotes = false;
    while (i < n) {
      const wchar_t c = line[i];
      if (c == L'"') {
        word.quoted = true;
        inQuotes = !inQuotes;
        ++i;
        continue;
      }
      if (!inQuotes && IsBlank(c)) break;
      if (!inQuotes && cmdChain) {
        if (c == L'&' || c == L'|' || c == L'>' || c == L'<') break;
        if (c == L'^' && i + 1 < n) {
          word.text.push_back(line[i + 1]);
          i += 2;
          continue;
        }
      }
      word.text.push_back(c);
      ++i;
    }
    word.end = i;
    // "2>nul": the handle's number belongs to the redirection.
    const bool handleNumber = cmdChain && i < n && (line[i] == L'>' || line[i] == L'<') &&
                              !word.quoted && word.text.size() == 1 && std::iswdigit(word.text[0]);
    if (handleNumber) continue;
    if (dropNextWord)
      dropNextWord = false;
    else
      tokens.push_back(std::move(word));
  }
  return tokens;
}

std::vector<FileMention> MentionedFiles(const std::wstring& target, const std::wstring& arguments,
                                        const std::wstring& workingDirectory) {
  std::vector<FileMention> mentions;
  MentionCollector(mentions).Command(target, arguments, workingDirectory, false, 0);
  return mentions;
}

bool IsRunnableName(const std::wstring& name) {
  static const wchar_t* const kRunnable[] = {L"vbs", L"vbe", L"js",  L"jse", L"wsf", L"wsh",
                                             L"hta", L"bat", L"cmd", L"ps1", L"exe", L"com",
                                             L"scr", L"pif", L"dll", L"cpl"};
  const std::size_t dot = name.find_last_of(L".\\/");
  if (dot == std::wstring::npos || name[dot] != L'.') return false;
  const std::wstring extension = Lower(name.substr(dot + 1));
  return std::any_of(std::begin(kRunnable), std::end(kRunnable),
                     [&](const wchar_t* runnable) { return extension == runnable; });
}

}  // namespace vadrel::engine
