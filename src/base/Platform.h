// Everything that differs between Windows, macOS and the other Unix systems.
// The rest of the program asks these functions and kOperatingSystem and never
// tests the platform itself: a port touches this header and a file of its own in
// base/platform/ (Posix.cpp, Windows.cpp; the build picks one). No fact about the
// game lives here (its install folders are game/InstallSearch's).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vh {

enum class OperatingSystem { Windows, MacOs, OtherUnix };

#if defined(_WIN32)
inline constexpr OperatingSystem kOperatingSystem = OperatingSystem::Windows;
#elif defined(__APPLE__)
inline constexpr OperatingSystem kOperatingSystem = OperatingSystem::MacOs;
#else
inline constexpr OperatingSystem kOperatingSystem = OperatingSystem::OtherUnix;
#endif

inline constexpr bool kOnWindows = kOperatingSystem == OperatingSystem::Windows;
inline constexpr char kPathSeparator = kOnWindows ? '\\' : '/';
inline constexpr std::string_view kNativeLineEnding = kOnWindows ? "\r\n" : "\n";

// The path of an existing file or folder with its last name spelled as the file
// system has it, where names match without regard to case (Windows: "estrings.lbx"
// finds ESTRINGS.LBX); elsewhere, or when there is no such entry, the path as given.
std::filesystem::path SpelledAsOnDisk(const std::filesystem::path& path);

// The user's home folder: $HOME (%USERPROFILE% on Windows), else the account's home.
std::filesystem::path HomeDir();

// The base folders of per-user settings and data by the platform's convention:
// $XDG_CONFIG_HOME and $XDG_DATA_HOME (~/.config, ~/.local/share when unset) on
// Linux; the application-data folder on Windows (the roaming AppData known folder,
// which holds even where %APPDATA% is missing or stale) and macOS.
std::filesystem::path UserConfigBase();
std::filesystem::path UserDataBase();
// The base folder of a user's cached files, kept across sessions and never
// shared with another user: $XDG_CACHE_HOME (~/.cache when unset) on Linux,
// ~/Library/Caches on macOS, the local (not roaming) AppData known folder on Windows.
std::filesystem::path UserCacheBase();

// The folder of the running program; empty when the platform cannot tell.
std::filesystem::path OwnProgramDirectory();

// Runs the program with the arguments and waits for it: its exit status, or -1
// when it could not be started or did not end normally.
int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args);

// The program's arguments in UTF-8, argv[0] included: on Windows from the wide
// command line (argv there is in the ANSI code page, which loses most names).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Makes std::cout and std::cerr show their UTF-8 text as such on a Windows
// console: there they write UTF-16, which every console shows whatever its code
// page (the C runtime's byte output takes the ANSI code page). Output to a file or
// pipe stays UTF-8 bytes. Does nothing elsewhere.
void UseUtf8Console();

// A text value of the Windows registry, the key given with its root
// ("HKEY_LOCAL_MACHINE\SOFTWARE\..." or "HKEY_CURRENT_USER\Software\..."); none
// when it is missing, not text, or the platform has no registry.
std::optional<std::string> RegistryText(std::string_view key, std::string_view value);
// The names of a registry key's subkeys, in the registry's order; none elsewhere.
std::vector<std::string> RegistrySubkeys(std::string_view key);

#ifdef _WIN32
// The arguments as one Windows command line that the C runtime splits back into
// exactly them (each quoted, backslashes before a quote doubled).
std::wstring WindowsCommandLine(const std::vector<std::string>& args);
#endif

// Gives the file `file` the owner and group of the file `like`; true when it has
// them afterwards. Always true where files have no owners (Windows): there is
// nothing to keep.
[[nodiscard]] bool TakeOwnerOf(const std::filesystem::path& file, const std::filesystem::path& like);

// Asks the system to put what was written into the file (or, for a folder, its
// list of names: a rename into it) on the disk before returning, so that a power
// cut afterwards keeps it: fsync on Linux and macOS (F_FULLFSYNC where the disk
// has it), FlushFileBuffers on Windows, where a folder's names are kept by the
// file system's own journal and need nothing. Throws FileError when the disk
// reports a failure.
void FlushFileToDisk(const std::filesystem::path& file);
void FlushFolderToDisk(const std::filesystem::path& folder);

// An advisory lock on a file, taken exclusively: flock on Linux and macOS,
// LockFileEx on Windows. It holds until the object goes or the process ends,
// however it ends, so a killed run never leaves the lock behind.
class FileLock {
 public:
  // The lock of the file (made when missing); none when another process holds it.
  // Throws std::system_error when the file cannot be opened.
  static std::optional<FileLock> TryTake(const std::filesystem::path& file);
  // The lock of a folder itself, which every user who may read the folder shares,
  // whatever path leads them to it: flock of the folder on Linux and macOS. Windows
  // locks no folders: there it is the lock of the file named name (one name per
  // folder, whatever the path) in the machine's "ProgramData\varnex-holl\game-locks",
  // which every user may open. None when another process holds it. Throws
  // std::system_error where the folder cannot be locked: one the process may not
  // open, a file system without locks.
  static std::optional<FileLock> TryTakeFolder(const std::filesystem::path& folder, const std::filesystem::path& name);

  FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
  FileLock& operator=(FileLock&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  explicit FileLock(std::intptr_t handle) : handle_(handle) {}
  std::intptr_t handle_;
};

// Tells the C library's allocator to keep freed memory for reuse rather than
// hand it back at once. vh converts picture after picture, each in buffers of
// about 100 KB: kept between pictures, their memory is not mapped and faulted
// in afresh for the next one. Does nothing where the allocator has no such knob.
void KeepFreedMemoryForReuse();

}  // namespace vh
