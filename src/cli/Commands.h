// vh's commands: each one's work, from its parsed options to its exit status.
// The command line (CommandLine.cpp and its groups) parses the options and runs
// the work; each work file hands off to the core at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "base/DataFolderLock.h"
#include "cli/terminal/TerminalUserInterface.h"

namespace vh::cli {

// vh's exit statuses.
inline constexpr int kSuccessStatus = 0;
// The command reported a failure; what the message names is as it was before.
inline constexpr int kFailureStatus = 1;
// A command line vh cannot parse (an unknown command, a missing or wrong argument).
inline constexpr int kUsageStatus = 2;
// A question was left unanswered (vh asks none): the command stopped where it
// needed the answer, which its arguments lacked, as after a failure.
inline constexpr int kCancelStatus = 1;

inline int StatusOf(bool done) { return done ? kSuccessStatus : kFailureStatus; }

// What every command works with: the user's directories and the terminal.
struct CliContext {
  std::filesystem::path dataDir;       // the data folder and working directory
  std::filesystem::path settingsPath;  // "MOO2VxHl.ini"
  std::ostream& out;
  TerminalUserInterface& ui;
  int status = kSuccessStatus;              // the exit status of the command that ran
  LockWait lockWait{};                      // how long vh waits for another run (--wait), saying so on stderr
  std::optional<DataFolderLock> writing{};  // the data folder's lock, held from the session on
  // A write an earlier run left unfinished was found and told: the command ends
  // with kFailureStatus even when its own work was done.
  bool unfinishedWorkFound = false;
  // The exports and restores that were interrupted have been told; every command tells them once.
  bool interruptedWorkTold = false;
};

// Race files and the tree, only read.
struct DescribeOptions {
  std::vector<std::string> files;
  bool json = false;
};
int DescribeRaceFiles(CliContext& context, const DescribeOptions& options);
int PrintTechTree(CliContext& context, const std::string& file);

// LBX archives and pictures.
struct LbxOptions {
  std::string archive;
  int record = 0;
  std::string file;
};
int ListLbxArchive(CliContext& context, const LbxOptions& options);
int ExtractLbxRecord(CliContext& context, const LbxOptions& options);
int ReplaceLbxRecord(CliContext& context, const LbxOptions& options);

struct PictureOptions {
  std::string in;
  std::string out;
  std::string palette;  // empty: lbPal.rgb of the data directory
};
int PictureToBitmap(CliContext& context, const PictureOptions& options);
int BitmapToPicture(CliContext& context, const PictureOptions& options);

struct ImportOptions {
  bool small = false;  // one of small and large is given
  bool large = false;
  bool fill = false;
  bool dither = false;
};
int ImportPicture(CliContext& context, const PictureOptions& files, const ImportOptions& options);

struct MapOptions {
  std::string in;
  std::string out;
  int limit = 0;
  std::string palette;
};
int MapBitmap(CliContext& context, const MapOptions& options);

struct SampleGameOptions {
  std::string dir;
  std::string palette;
};
int WriteSampleGameDirectory(CliContext& context, const SampleGameOptions& options);

// The game directory, the slots and saved games.
struct InitOptions {
  std::string game;
  std::string cd;
  std::string palette;
};
int SetUpVarnexHoll(CliContext& context, const InitOptions& options);
int ListSlots(CliContext& context, bool json);
int ChooseSlot(CliContext& context, std::size_t slotNumber, const std::string& file);
int ExtractIntoSlots(CliContext& context);
int ExportIntoGame(CliContext& context);

struct ApplyOptions {
  std::string save;
  bool normalize = false;
  bool noNormalize = false;
  bool json = false;
};
int ApplyToSave(CliContext& context, const ApplyOptions& options);
// yes: when some backups cannot be restored, the others are, without asking.
int RestoreGame(CliContext& context, bool yes);

struct RestoreSaveOptions {
  std::string game;
  bool list = false;
  std::optional<std::uint64_t> copy{};  // its number in the list; the newest when none
};
int RestoreSave(CliContext& context, const RestoreSaveOptions& options);

struct RacesOptions {
  std::vector<std::string> folders;
  bool json = false;
  std::string sort = "name";
  bool descending = false;
  std::string filter;
};
int ListRaceLibrary(CliContext& context, const RacesOptions& options);

}  // namespace vh::cli
