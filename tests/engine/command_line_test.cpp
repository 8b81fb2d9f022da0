/*
 * Tests the command-line reader the engine applies to shortcut targets and arguments.
 * SplitCommandLine is checked for quoting, cmd's chain operators, caret escapes, redirections and
 * the span each token covers. MentionedFiles is checked for which files each host program would
 * run or open, and in what folder. IsRunnableName is checked for its extension test. Describe
 * turns each result into one compact string, so a mismatch prints the whole result at once.
 */
#include "engine/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vadrel::engine {
namespace {

// Characters past ASCII become '?', so expected strings stay plain char and gtest can print them.
std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out.push_back(c < 128 ? static_cast<char>(c) : '?');
  return out;
}

std::string Describe(const std::vector<CommandToken>& tokens) {
  std::string out;
  for (const CommandToken& token : tokens)
    out += (token.chainOperator ? "op:" : "") + Narrow(token.text) + "|";
  return out;
}

TEST(SplitCommandLineTest, WordsQuotesChainsAndRedirections) {
  struct Case {
    std::wstring line;
    // Whether &, &&, | and || split the line as operators the way cmd treats them.
    bool cmdChain;
    std::string expected;
  };
  // Without chaining, quotes group and vanish, d""e joins into de, a lone "" is an empty token,
  // and &&, | and & stay inside words or stand as plain tokens. With chaining they become op:
  // tokens. A caret escapes the next character, quotes shield operators, redirections drop both
  // the operator and its file (in.txt too), and an unclosed quote runs to the end.
  const Case cases[] = {
      {L"a \"b c\"  d\"\"e \"\" \t f", false, "a|b c|de||f|"},
      {L"a&&b|c || d & e", false, "a&&b|c||||d|&|e|"},
      {L"a&&b|c || d & e", true, "a|op:&&|b|op:||c|op:|||d|op:&|e|"},
      {L"start \"\" \"_\\x.vbs\" & start explorer \"_\\Documentos\"", true,
       "start||_\\x.vbs|op:&|start|explorer|_\\Documentos|"},
      {L"echo a^&b \"c&d\"", true, "echo|a&b|c&d|"},
      {L"wscript x.vbs >nul 2>&1 <in.txt y", true, "wscript|x.vbs|y|"},
      {L"\"unbalanced quote & rest", true, "unbalanced quote & rest|"},
      {L"", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.line));
    EXPECT_EQ(Describe(SplitCommandLine(c.line, c.cmdChain)), c.expected);
  }
  // The places of the words are where they stand in the line, quotes included.
  const std::wstring line = L"/c \"a b\" c";
  const std::vector<CommandToken> tokens = SplitCommandLine(line, false);
  ASSERT_EQ(tokens.size(), 3u);
  // begin and end are half-open offsets into the line, and they include the quotes around a b.
  EXPECT_EQ(line.substr(tokens[1].begin, tokens[1].end - tokens[1].begin), L"\"a b\"");
  // The last token ends exactly at the end of the line.
  EXPECT_EQ(line.substr(tokens[2].end), L"");
}

std::string Describe(const std::vector<FileMention>& mentions) {
  std::string out;
  for (const FileMention& mention : mentions) {
    // run: marks a file handed to a host to run, explorer: one opened as a folder, and @ adds the
    // folder a mention resolves in when it is not empty.
    out += mention.use == FileUse::RunByHost          ? "run:"
           : mention.use == FileUse::OpenedByExplorer ? "explorer:"
                                                      : "";
    out += Narrow(mention.text);
    if (!mention.directory.empty()) out += "@" + Narrow(mention.directory);
    out += "|";
  }
  return out;
}

TEST(MentionedFilesTest, WhatEachProgramWouldDoWithItsArguments) {
  const std::wstring sys = L"C:\\Windows\\System32\\";
  struct Case {
    std::wstring target, arguments, directory;
    std::string expected;
  };
  // The first mention in each row is the target itself. The start switch /D joins the shortcut's
  // folder to give later mentions a folder such as sub\_. start's first quoted word is taken as a
  // title, and rundll32's argument is cut at the comma. The PowerShell rows show that only -File
  // marks its script run:, while -c and -ec yield plain words or nothing.
  const Case cases[] = {
      {sys + L"wscript.exe", L"\"WindowsServices\\helper.vbs\"", L"",
       "C:\\Windows\\System32\\wscript.exe|run:WindowsServices\\helper.vbs|"},
      {L"%SystemRoot%\\System32\\WScript.EXE", L"//B //E:vbscript _\\a.txt b.doc", L"E:\\",
       "%SystemRoot%\\System32\\WScript.EXE@E:\\|run:_\\a.txt@E:\\|b.doc@E:\\|"},
      {sys + L"cmd.exe", L"/c start \"\" \"_\\x.vbs\" & start explorer \"_\\Documentos\"", L"",
       "C:\\Windows\\System32\\cmd.exe|_\\x.vbs|explorer|explorer:_\\Documentos|"},
      // The whole line after /C in quotes: cmd drops the first and the last one.
      {sys + L"cmd.exe", L"/q /C \"start \"\" \"_\\x.vbs\" & start explorer \"_\\Documentos\"\"",
       L"", "C:\\Windows\\System32\\cmd.exe|_\\x.vbs|explorer|explorer:_\\Documentos|"},
      // Exactly two quotes around a program: kept.
      {sys + L"cmd.exe", L"/c \"E:\\my dir\\x.bat\"", L"",
       "C:\\Windows\\System32\\cmd.exe|E:\\my dir\\x.bat|"},
      // start's first quoted word is a title: nothing is started here.
      {sys + L"cmd.exe", L"/c start \"_\\x.vbs\"", L"", "C:\\Windows\\System32\\cmd.exe|"},
      {sys + L"cmd.exe", L"/c start /min /D _ wscript //B x.vbs && call b.bat arg", L"sub",
       "C:\\Windows\\System32\\cmd.exe@sub|wscript@sub\\_|run:x.vbs@sub\\_|b.bat@sub|arg@sub|"},
      {sys + L"cmd.exe", L"/c start \"\" /d\"E:\\_\" y.js >nul 2>&1 | echo ^& c.vbs", L"",
       "C:\\Windows\\System32\\cmd.exe|y.js@E:\\_|echo|&|c.vbs|"},
      {sys + L"cmd.exe", L"/c cmd /k wscript x.js", L"",
       "C:\\Windows\\System32\\cmd.exe|cmd|wscript|run:x.js|"},
      // Without /c or /k cmd starts nothing of its own.
      {sys + L"cmd.exe", L"/q x.vbs", L"", "C:\\Windows\\System32\\cmd.exe|"},
      {sys + L"rundll32.exe", L"~$WQWQ.FAT32,_ldr@16 desktop.ini RET TLB", L"",
       "C:\\Windows\\System32\\rundll32.exe|run:~$WQWQ.FAT32|desktop.ini|RET|TLB|"},
      {L"rundll32", L"\"_\\lib.dll\",Entry", L"", "rundll32|run:_\\lib.dll|"},
      {sys + L"cmd.exe", L"/c start mshta \"_\\a.hta\" && regsvr32 /s /i:x _\\b.ocx c.dll", L"",
       "C:\\Windows\\System32\\cmd.exe|mshta|run:_\\a.hta|regsvr32|run:_\\b.ocx|c.dll|"},
      {L"powershell.exe",
       L"-NoProfile -ExecutionPolicy Bypass -WindowStyle Hidden -File \"_\\s.ps1\" docs.txt", L"",
       "powershell.exe|run:_\\s.ps1|docs.txt|"},
      {L"powershell.exe", L"-nop -w hidden -c \"& '_\\my s.ps1'; Start-Process wscript 'x.vbs'\"",
       L"", "powershell.exe|_\\my s.ps1|Start-Process|wscript|x.vbs|"},
      {L"powershell.exe", L"-ec ZQBjAGgAbwA=", L"", "powershell.exe|"},
      {sys + L"explorer.exe", L"/e,\"_\\Documentos\"", L"",
       "C:\\Windows\\System32\\explorer.exe|explorer:_\\Documentos|"},
      {L"E:\\Documentos\\informe.docx", L"", L"E:\\Documentos",
       "E:\\Documentos\\informe.docx@E:\\Documentos|"},
      {L"E:\\x.exe", L"-o \"out file.dat\" /q", L"", "E:\\x.exe|out file.dat|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.target + L" " + c.arguments));
    EXPECT_EQ(Describe(MentionedFiles(c.target, c.arguments, c.directory)), c.expected);
  }
}

TEST(MentionedFilesTest, NestingAsDeepAsAWormLikesEnds) {
  std::wstring arguments;
  // 5000 levels of /c cmd: the mention list must stay under 100 entries, so the reader has to stop
  // following nesting long before the last level.
  for (int i = 0; i < 5000; ++i) arguments += L"/c cmd ";
  arguments += L"/c x.vbs";
  const std::vector<FileMention> mentions = MentionedFiles(L"cmd", arguments, L"");
  EXPECT_LT(mentions.size(), 100u);
}

// Only the last extension counts, in any case. A name is judged by its final path component, so
// a.vbs\b is not runnable, and a trailing space defeats the match.
TEST(IsRunnableNameTest, ByTheLastExtensionInAnyCase) {
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"x.vbs", true},          {L"X.VBE", true},         {L"a.b.Js", true},
      {L"x.jse", true},          {L"x.wsf", true},         {L"x.wsh", true},
      {L"x.hta", true},          {L"x.bat", true},         {L"x.cmd", true},
      {L"x.ps1", true},          {L"x.exe", true},         {L"x.com", true},
      {L"x.scr", true},          {L"x.pif", true},         {L"x.dll", true},
      {L"x.cpl", true},          {L"x.vbs.txt", false},    {L"x.docx", false},
      {L"~$WQWQ.FAT32", false},  {L"desktop.ini", false},  {L"exe", false},
      {L"dir.exe\\file", false}, {L"E:\\a.vbs\\b", false}, {L"x.exe ", false},
  };
  for (const auto& [name, runnable] : cases)
    EXPECT_EQ(IsRunnableName(name), runnable) << Narrow(name);
}

}  // namespace
}  // namespace vadrel::engine
