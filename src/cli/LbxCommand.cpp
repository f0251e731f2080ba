#include <filesystem>
#include <memory>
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
namespace {

void List(CliContext& context, const std::string& archive) {
  try {
    const auto places = ListLbxRecords(ReadFileBytes(PathFromUtf8(archive)));
    context.out << "record  offset  size\n";
    for (std::size_t n = 0; n < places.size(); ++n) {
      context.out << n << "  " << places[n].start << "  " << places[n].length() << "\n";
    }
  } catch (const std::runtime_error& error) {
    context.ui.Warn("LBX", "Error reading archive " + Quoted(archive) + ": " + error.what());
  }
}

}  // namespace

void AddLbxCommand(CLI::App& app, CliContext& context) {
  auto* lbx = app.add_subcommand("lbx", "List, extract and replace records of LBX archives");
  lbx->require_subcommand(1);
  struct Options {
    std::string archive;
    int record = 0;
    std::string file;
  };
  auto options = std::make_shared<Options>();

  auto* list = lbx->add_subcommand("list", "Each record's number, offset and size");
  list->add_option("ARCHIVE", options->archive, "The LBX archive")->required();
  list->callback([&context, options] { List(context, options->archive); });

  auto* extract = lbx->add_subcommand("extract", "Write record N to a file of its own");
  extract->add_option("ARCHIVE", options->archive, "The LBX archive")->required();
  extract->add_option("N", options->record, "Record number, from 0")->required();
  extract->add_option("OUT", options->file, "The file to write")->required();
  extract->callback([&context, options] {
    const Workspace ws{context.ui, context.dataDir, context.dataDir};
    // A failure has been told, which gives vh its exit status.
    static_cast<void>(
        ExtractLbxRecordToFile(ws, PathFromUtf8(options->archive), options->record, PathFromUtf8(options->file)));
  });

  auto* replace = lbx->add_subcommand("replace", "Overwrite record N in place with a file no longer than it");
  replace->add_option("ARCHIVE", options->archive, "The LBX archive, changed in place")->required();
  replace->add_option("N", options->record, "Record number, from 0")->required();
  replace->add_option("IN", options->file, "The file whose bytes replace the record's first bytes")->required();
  replace->callback([&context, options] {
    auto wait = context.lockWait;
    if (!wait.waiting) wait.waiting = [&context](const std::string& text) { context.ui.Note(text); };
    const Workspace ws{context.ui, context.dataDir, context.dataDir, wait};
    const auto archive = std::filesystem::absolute(PathFromUtf8(options->archive));
    // An archive of a game directory, whose files another run may be writing.
    std::optional<GameDirectoryLock> writing;
    try {
      writing.emplace(archive.parent_path(), ws.lockWait);
    } catch (const std::runtime_error& error) {
      context.ui.Warn("LBXport", error.what());
      return;
    }
    static_cast<void>(  // a failure has been told
        WriteLbxRecordFromFile(ws, PathFromUtf8(options->archive), options->record, PathFromUtf8(options->file)));
  });
}

}  // namespace vh::cli
