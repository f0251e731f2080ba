#include "support/RunVh.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif

#include "base/Files.h"
#include "base/Platform.h"

namespace vh::test {
namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

#ifdef _WIN32

HANDLE OpenInherited(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Windows keeps a user's settings in a known folder that no variable moves, so vh
// is told where they are instead.
int Run(const std::vector<std::string>& args, const std::filesystem::path& home, const std::filesystem::path& out,
        const std::filesystem::path& err) {
  std::vector<std::string> all{VH_CLI_PATH, "--settings", PathToUtf8(home / "config" / "varnex-holl" / "MOO2VxHl.ini"),
                               "--data", PathToUtf8(home / "data" / "varnex-holl")};
  all.insert(all.end(), args.begin(), args.end());
  auto command = WindowsCommandLine(all);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = OpenInherited(L"NUL", GENERIC_READ, OPEN_EXISTING);
  startup.hStdOutput = OpenInherited(out, GENERIC_WRITE, CREATE_ALWAYS);
  startup.hStdError = OpenInherited(err, GENERIC_WRITE, CREATE_ALWAYS);
  PROCESS_INFORMATION process{};
  DWORD status = static_cast<DWORD>(-1);
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) CloseHandle(handle);
  return static_cast<int>(status);
}

#else

std::string Quote(const std::string& arg) {
  std::string out = "'";
  for (const char c : arg) out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

int Run(const std::vector<std::string>& args, const std::filesystem::path& home, const std::filesystem::path& out,
        const std::filesystem::path& err) {
  // Appended piece by piece: GCC 12 at -O3 takes "literal" + std::string for an overlapping copy (-Wrestrict).
  std::string command;
  const auto add = [&command](std::string_view before, const std::string& word) {
    command += before;
    command += Quote(word);
  };
  add("XDG_CONFIG_HOME=", (home / "config").string());
  add(" XDG_DATA_HOME=", (home / "data").string());
  add(" ", VH_CLI_PATH);
  for (const auto& arg : args) add(" ", arg);
  add(" >", out.string());
  add(" 2>", err.string());
  command += " </dev/null";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

#endif

}  // namespace

VhResult RunVh(const std::vector<std::string>& args, const std::filesystem::path& home, const std::string& tag) {
  const auto out = home / (tag + ".out");
  const auto err = home / (tag + ".err");
  VhResult result;
  result.status = Run(args, home, out, err);
  result.out = Slurp(out);
  result.err = Slurp(err);
#ifdef _WIN32
  // The C runtime writes text with CR LF line ends.
  for (auto* text : {&result.out, &result.err}) std::erase(*text, '\r');
#endif
  return result;
}

}  // namespace vh::test
