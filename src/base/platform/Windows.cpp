// The platform layer on Windows.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>

#include "base/FileError.h"
#include "base/PathText.h"
#include "base/Platform.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

// A directory from the environment; a relative one does not count, so nothing
// ever lands in the current directory by accident.
fs::path FromEnv(const char* name) {
  // The wide lookup keeps characters that the ANSI code page lacks; fs::path serves here to widen
  // the name.
  const wchar_t* value = _wgetenv(fs::path(name).c_str());
  if (value == nullptr) return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path();
}

// Bytes that are no UTF-8 become U+FFFD rather than a failure.
std::wstring Wide(std::string_view utf8) {
  const int size = static_cast<int>(utf8.size());
  // The first call only measures, the second fills. The length is passed explicitly, so no
  // terminating zero is counted or needed, and empty text gives an empty string because both calls
  // then return 0.
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}
std::string Utf8(std::wstring_view wide) {
  const int size = static_cast<int>(wide.size());
  std::string utf8(
      static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
  return utf8;
}

// Asks the shell for the folder, creating it where it does not exist yet. An empty path reports
// failure, which the callers take as the sign to try their next source.
fs::path KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR folder = nullptr;
  fs::path result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &folder))) result = folder;
  // The shell's string must be freed whether or not the call succeeded; freeing null does nothing.
  CoTaskMemFree(folder);
  return result;
}

// Tries the shell first, then the environment, then the usual place under the home directory.
// HomeDir never returns an empty path, so neither does this.
fs::path AppDataBase() {
  if (auto folder = KnownFolder(FOLDERID_RoamingAppData); !folder.empty()) return folder;
  auto appData = FromEnv("APPDATA");
  return appData.empty() ? HomeDir() / "AppData" / "Roaming" : appData;
}

// A console's stream buffer: the UTF-8 text written to it goes to the console as
// UTF-16, each time whole characters (a character cut by the end of a write
// waits for its other bytes).
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  // The buffer never sets up a put area, so single characters arrive here and longer runs in
  // xsputn; both end in Append. not_eof keeps the result from reading as a failure when c is eof.
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) Append(std::string(1, traits_type::to_char_type(c)));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    Append(std::string(text, static_cast<std::size_t>(count)));
    return count;
  }
  // A flush writes whole characters only: the first bytes of a cut one stay in pending_ until the
  // rest arrives.
  int sync() override {
    Write();
    return 0;
  }

 private:
  static constexpr std::size_t kBufferSize = 4096;

  void Append(const std::string& text) {
    pending_ += text;
    if (pending_.size() >= kBufferSize) Write();
  }
  // The length of pending_ without a character its end cuts short.
  std::size_t WholeCharacters() const {
    // Steps back over the continuation bytes (10xxxxxx) at the end, at most four, to find the byte
    // that leads the last character. For "a" E2 82, start goes from 3 to 2 and the lead is E2,
    // which promises 3 bytes; only 2 are there, so the result is 1 and just "a" is written.
    std::size_t start = pending_.size();
    while (start > 0 && pending_.size() - start < 4 &&
           (static_cast<unsigned char>(pending_[start - 1]) & 0xC0) == 0x80) {
      --start;
    }
    // Either nothing is pending or there are only continuation bytes with no lead. No later byte
    // could complete those, so they are passed on instead of being held back.
    if (start == 0) return pending_.size();
    const auto lead = static_cast<unsigned char>(pending_[start - 1]);
    // A stray continuation byte counts as length 1 here, so malformed text never waits for more.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return pending_.size() - (start - 1) < length ? start - 1 : pending_.size();
  }
  void Write() {
    const auto whole = WholeCharacters();
    if (whole == 0) return;
    const auto wide = Wide(std::string_view(pending_).substr(0, whole));
    DWORD written = 0;
    WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    // Only what was converted is dropped; up to three bytes of a cut character stay at the front
    // for the next write.
    pending_.erase(0, whole);
  }

  HANDLE console_;
  std::string pending_;
};

// A registry key opened for reading, closed when it goes.
class RegistryKey {
 public:
  // Splits a path such as "HKEY_CURRENT_USER\Software" at its first backslash into root and
  // subkey. Only the two full root names are known, matched with regard to case; any other root,
  // or a key that cannot be opened, leaves get() null, which callers must test.
  explicit RegistryKey(std::string_view path) {
    const auto slash = path.find('\\');
    const auto root = path.substr(0, slash);
    const HKEY base = root == "HKEY_LOCAL_MACHINE"  ? HKEY_LOCAL_MACHINE
                      : root == "HKEY_CURRENT_USER" ? HKEY_CURRENT_USER
                                                    : nullptr;
    const auto sub = slash == std::string_view::npos ? std::wstring() : Wide(path.substr(slash + 1));
    if (base == nullptr || RegOpenKeyExW(base, sub.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~RegistryKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  // A copy would close the same key twice.
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};
}  // namespace

// Only the last component gets its spelling from the disk; the parent stays as given. A path that
// ends in a separator has no last component and comes back unchanged, as does one that is not
// found.
fs::path SpelledAsOnDisk(const fs::path& path) {
  const auto name = path.filename().wstring();
  // The search takes wildcards, which would find another entry.
  if (name.empty() || name.find_first_of(L"*?") != std::wstring::npos) return path;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return path;
  FindClose(search);
  return path.parent_path() / found.cFileName;
}

// Here the environment comes before the shell, so a user or a script can redirect the home
// directory. The current directory is the last resort.
fs::path HomeDir() {
  auto home = FromEnv("USERPROFILE");
  if (home.empty()) home = KnownFolder(FOLDERID_Profile);
  return home.empty() ? fs::current_path() : home;
}

fs::path UserConfigBase() { return AppDataBase(); }

// The same base as for the settings, so on Windows the settings file and the data share one
// roaming folder.
fs::path UserDataBase() { return AppDataBase(); }

// Caches go to the local folder, which does not roam with the user's profile to other machines.
fs::path UserCacheBase() {
  if (auto folder = KnownFolder(FOLDERID_LocalAppData); !folder.empty()) return folder;
  auto local = FromEnv("LOCALAPPDATA");
  return local.empty() ? HomeDir() / "AppData" / "Local" : local;
}

fs::path OwnProgramDirectory() {
  // Large enough for the longest path Windows allows, so no retry with a bigger buffer is needed.
  // On failure the length is 0 and the result an empty path.
  wchar_t buffer[32768];
  const auto length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
  return fs::path(std::wstring(buffer, length)).parent_path();
}

int RunProgram(const fs::path& program, const std::vector<std::string>& args) {
  // Windows starts a program named with its extension only.
  auto exe = program;
  if (!exe.has_extension()) exe += L".exe";
  // By convention the first word of the command line is the program itself, so the new process
  // finds its arguments from index 1 on.
  std::vector<std::string> all{PathToUtf8(exe)};
  all.insert(all.end(), args.begin(), args.end());
  auto commandLine = WindowsCommandLine(all);
  // The program writes where this one does, also when that is a file or a pipe.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // The three handles count only with this flag, and the child can use them only because
  // CreateProcessW is told below to let handles be inherited.
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets the string's own mutable buffer.
  // Naming exe separately keeps Windows from searching for the program by the first word.
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return -1;
  }
  DWORD status = 0;
  // Waits without a time limit. The exit code is asked for only after the process has ended, since
  // before that it would read as still active.
  const bool ended =
      WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ended ? static_cast<int>(status) : -1;
}

// argv is in the ANSI code page, which loses most names: the wide command line has them all.
std::vector<std::string> ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  // The null test covers a failed split, which gives an empty list.
  for (int i = 0; wide != nullptr && i < count; ++i) args.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return args;
}

void UseUtf8Console() {
  const std::pair<std::ostream*, DWORD> streams[] = {{&std::cout, STD_OUTPUT_HANDLE}, {&std::cerr, STD_ERROR_HANDLE}};
  for (const auto& [stream, id] : streams) {
    const HANDLE handle = GetStdHandle(id);
    DWORD mode = 0;
    // Never freed: the streams flush into it as the program ends.
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) stream->rdbuf(new ConsoleBuffer(handle));
  }
}

std::optional<std::string> RegistryText(std::string_view key, std::string_view value) {
  const RegistryKey open(key);
  if (open.get() == nullptr) return std::nullopt;
  const auto name = Wide(value);
  DWORD type = 0;
  DWORD size = 0;
  // With no buffer the call reports only the type and the size in bytes. Values that are not text
  // are turned away here.
  if (RegQueryValueExW(open.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return std::nullopt;
  }
  // The registry does not promise a terminating zero. The extra character supplies one, so the
  // find below always succeeds: 4 bytes without a zero make room for 3 characters, the last of
  // them zero.
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(open.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  text.resize(text.find(L'\0'));
  if (type == REG_EXPAND_SZ) {
    std::wstring expanded(32768, L'\0');
    const auto length = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
    // The call returns the length it needs, zero included. If that is 0 or more than the buffer
    // holds, the text stays unexpanded.
    if (length > 0 && length <= expanded.size()) text.assign(expanded.c_str());
  }
  return Utf8(text);
}

std::vector<std::string> RegistrySubkeys(std::string_view key) {
  std::vector<std::string> names;
  const RegistryKey open(key);
  if (open.get() == nullptr) return names;
  // Key names have at most 255 characters, which leaves room for the zero.
  wchar_t name[256];
  for (DWORD index = 0;; ++index) {
    // The call overwrites length with the length of the name found, so it must be set anew each
    // time; otherwise a short name would leave too little room for the next one and end the loop
    // early.
    DWORD length = static_cast<DWORD>(std::size(name));
    if (RegEnumKeyExW(open.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.push_back(Utf8(std::wstring(name, length)));
  }
  return names;
}

// Quotes every argument so that the usual Windows splitting rules give it back exactly, even when
// it is empty or has blanks. Backslashes are special there only before a quote, so they are
// counted first and written once the next character is known.
std::wstring WindowsCommandLine(const std::vector<std::string>& args) {
  std::wstring line;
  for (const auto& arg : args) {
    if (!line.empty()) line += L' ';
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : Wide(arg)) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      // Before a quote the backslashes are doubled and one more escapes the quote: one backslash
      // and a quote become three and a quote. Before any other character they stay as they are.
      line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
      backslashes = 0;
      line += c;
    }
    // The closing quote follows, so trailing backslashes are doubled too; a folder ending in one
    // would otherwise escape that quote and run into the next argument.
    line.append(2 * backslashes, L'\\');
    line += L'"';
  }
  return line;
}

// Files have no owners to keep.
bool TakeOwnerOf(const fs::path&, const fs::path&) { return true; }

// The allocator has no knob for it.
void KeepFreedMemoryForReuse() {}

void FlushFileToDisk(const fs::path& file) {
  // FlushFileBuffers needs a handle with write access, though nothing is written. The sharing
  // flags allow for others who have the file open.
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw FileError(file, "cannot be opened to flush it to the disk");
  const bool flushed = FlushFileBuffers(handle) != 0;
  CloseHandle(handle);
  if (!flushed) throw FileError(file, "cannot be flushed to the disk");
}

// A folder's names are kept by the file system's own journal.
void FlushFolderToDisk(const fs::path&) {}

namespace {

// The handle of a file opened with access and locked, or none when another process holds it.
std::optional<HANDLE> LockOpenedFile(const fs::path& file, DWORD access) {
  const HANDLE handle = CreateFileW(file.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), PathToUtf8(file));
  }
  OVERLAPPED whole{};
  if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
    const auto error = GetLastError();
    CloseHandle(handle);
    if (error == ERROR_LOCK_VIOLATION) return std::nullopt;
    throw std::system_error(static_cast<int>(error), std::system_category(), PathToUtf8(file));
  }
  return handle;
}

}  // namespace

std::optional<FileLock> FileLock::TryTake(const fs::path& file) {
  const auto handle = LockOpenedFile(file, GENERIC_READ | GENERIC_WRITE);
  if (!handle) return std::nullopt;
  return FileLock(reinterpret_cast<std::intptr_t>(*handle));
}

// LockFileEx takes no folder's handle, and a folder opened without sharing would
// shut out the game and Explorer too. The machine's ProgramData lets every user
// make files in a folder another made there and read the files others made, and a
// handle for reading is enough for the lock.
std::optional<FileLock> FileLock::TryTakeFolder(const fs::path&, const fs::path& name) {
  const auto shared = KnownFolder(FOLDERID_ProgramData);
  if (shared.empty()) throw std::system_error(std::make_error_code(std::errc::not_supported), "ProgramData");
  const auto locks = shared / L"varnex-holl" / L"game-locks";
  std::error_code ec;
  fs::create_directories(locks, ec);
  const auto handle = LockOpenedFile(locks / name, GENERIC_READ);
  if (!handle) return std::nullopt;
  return FileLock(reinterpret_cast<std::intptr_t>(*handle));
}

FileLock::~FileLock() {
  // -1 marks an object that holds no handle; it is also the value of INVALID_HANDLE_VALUE.
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));  // closing the handle releases its lock
}

}  // namespace vh
