/*
 * Lists the records of an LBX archive, writes one record out to a file, or replaces one from a
 * file. Listing prints its table and reports read errors itself; the other two build a Workspace,
 * leave the work to the lbx functions and turn their result into an exit status.
 */
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "base/FileReads.h"
#include "base/PathText.h"
#include "cli/Commands.h"
#include "lbx/LbxArchive.h"
#include "lbx/LbxFiles.h"

namespace vh::cli {

int ListLbxArchive(CliContext& context, const LbxOptions& options) {
  const auto& archive = options.archive;
  try {
    // Read in full before the header is printed, so an unreadable archive leaves a warning and no
    // half table.
    const auto places = ListLbxRecords(ReadFileBytes(PathFromUtf8(archive)));
    context.out << "record  offset  size\n";
    for (std::size_t n = 0; n < places.size(); ++n) {
      context.out << n << "  " << places[n].start << "  " << places[n].length() << "\n";
    }
  } catch (const std::runtime_error& error) {  // the message names the archive before its fault
    context.ui.Warn("LBX", "Error reading archive " + Quoted(archive) + ": " + error.what());
    return kFailureStatus;
  }
  return kSuccessStatus;
}

int ExtractLbxRecord(CliContext& context, const LbxOptions& options) {
  const Workspace ws{context.ui, context.dataDir, context.dataDir};
  return StatusOf(
      ExtractLbxRecordToFile(ws, PathFromUtf8(options.archive), options.record, PathFromUtf8(options.file)));
}

int ReplaceLbxRecord(CliContext& context, const LbxOptions& options) {
  auto wait = context.lockWait;
  if (!wait.waiting) wait.waiting = [&context](const std::string& text) { context.ui.Note(text); };
  const Workspace ws{context.ui, context.dataDir, context.dataDir, wait};
  // Made absolute because a bare "a.lbx" has an empty parent path, which names no directory to
  // lock. The lock is a local, so it is held until the write below has returned.
  const auto archive = std::filesystem::absolute(PathFromUtf8(options.archive));
  // An archive of a game directory, whose files another run may be writing.
  const GameDirectoryLock writing(archive.parent_path(), ws.lockWait);
  return StatusOf(
      WriteLbxRecordFromFile(ws, PathFromUtf8(options.archive), options.record, PathFromUtf8(options.file)));
}

}  // namespace vh::cli
