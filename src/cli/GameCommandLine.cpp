/*
 * Registers the subcommands that set up a game directory, fill and list the race slots, move races
 * into the game and its saved games, and list the race library. Each Add function binds the
 * command's options to an object on the heap and gives the command a callback. The work starts
 * only during the parse, after these functions have returned, when the callback of the command
 * given passes the filled options on. The callbacks hold the context by reference, so it must
 * outlive the parse.
 */
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "cli/CommandLineGroups.h"
#include "shell/RaceLibrary.h"

namespace vh::cli {
namespace {

void AddInitCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand(
      "init",
      "Set up for a game directory: extract its races (on the first run only) and pictures, back up its files, make "
      "the data pieces");
  // The options bind to these fields by reference and are filled at the parse, when this
  // function's locals are gone. The callback's copy of the shared_ptr keeps the object alive until
  // then; a plain local would leave dangling references.
  auto options = std::make_shared<InitOptions>();
  // Not required: an empty field makes SetUpGameDirectory take DefaultGameDirectory() and stop
  // with a warning if no game file is there.
  command
      ->add_option("--game", options->game,
                   "The directory where the game is installed; without it, where the desktop application would "
                   "propose (the installed game when it is found)")
      ->type_name("DIR");
  command->add_option("--cd", options->cd, "Where to copy missing data files from (the game CD)")->type_name("DIR");
  command->add_option("--palette", options->palette, "A palette file to use as lbPal.rgb instead of the game's")
      ->type_name("FILE");
  command->callback(
      CommandCallback(context, "Init", [&context, options] { return SetUpVarnexHoll(context, *options); }));
}

void AddSlotsCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("slots", "The thirteen race slots: settings key, race file, race, summary, score");
  // Even a single flag lives on the heap, and *json is read inside the callback; reading it here
  // would fix the value at false before the parse.
  auto json = std::make_shared<bool>(false);
  command->add_flag("--json", *json, "One JSON array of objects");
  command->callback(CommandCallback(context, "Slots", [&context, json] { return ListSlots(context, *json); }));
}

void AddSlotCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("slot", "Choose the race file for slot N (1 to 13)");
  struct Options {
    std::size_t slot = 0;
    std::string file;
  };
  auto options = std::make_shared<Options>();
  // 0 or 14 ends the parse with an error, so ChooseSlot is not called. The number is passed on
  // counted from 1, and since N is required the default 0 never gets there.
  command->add_option("N", options->slot, "The slot, 1 to 13 (settings key RaceN)")
      ->required()
      ->check(CLI::Range(1, 13));
  command->add_option("FILE", options->file, "The race file (.rac)")->required();
  command->callback(CommandCallback(context, "Select Race",
                                    [&context, options] { return ChooseSlot(context, options->slot, options->file); }));
}

void AddExtractCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand(
      "extract",
      "Replace every slot with the game's own race of that number, saved as a race file (\"Extract Races\")");
  command->callback(CommandCallback(context, "Extract Races", [&context] { return ExtractIntoSlots(context); }));
}

void AddExportCommand(CLI::App& app, CliContext& context) {
  auto* command =
      app.add_subcommand("export", "Write the races of the thirteen slots into the game (\"Export Races!\")");
  command->callback(CommandCallback(context, "Export", [&context] { return ExportIntoGame(context); }));
}

void AddApplyCommand(CLI::App& app, CliContext& context) {
  auto* command =
      app.add_subcommand("apply",
                         "Give the players of a saved game whose race is a slot's that race's personality, objective, "
                         "tree and, with normalization on, its picks (\"Apply...\")");
  auto options = std::make_shared<ApplyOptions>();
  command->add_option("SAVE", options->save, "The saved game (.gam), changed in place")->required();
  auto* on = command->add_flag("--normalize", options->normalize, "Write the picks too, whatever the setting says");
  auto* off = command->add_flag("--no-normalize", options->noNormalize, "Leave the picks, whatever the setting says");
  // CLI11 makes the exclusion mutual, so stating it once is enough: both flags together are a
  // parse error, whichever comes first.
  on->excludes(off);
  command->add_flag("--json", options->json, "Also what each player got, as one JSON object on standard output");
  command->callback(CommandCallback(context, "Apply", [&context, options] { return ApplyToSave(context, *options); }));
}

void AddRestoreCommands(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("restore", "Make every game file that has a backup identical to its backup again");
  auto yes = std::make_shared<bool>(false);
  command->add_flag("--yes", *yes, "When some backups cannot be restored, restore the others without asking");
  command->callback(
      CommandCallback(context, "Restore Game Files", [&context, yes] { return RestoreGame(context, *yes); }));

  auto* save = app.add_subcommand("restore-save",
                                  "Put a saved game back as a copy from before an \"apply\" to it holds it, the newest "
                                  "unless --copy names another");
  auto options = std::make_shared<RestoreSaveOptions>();
  save->add_option("GAME", options->game, "The saved game (.gam) to put back")->required();
  auto* list =
      save->add_flag("--list", options->list, "List the copies kept of it, oldest first, numbered, and change nothing");
  // A number chooses what to put back, while --list changes nothing, so the parse refuses the two
  // together.
  save->add_option("--copy", options->copy, "Put back the copy of this number in the list instead of the newest")
      ->type_name("N")
      ->excludes(list);
  save->callback(
      CommandCallback(context, "Restore Saved Game", [&context, options] { return RestoreSave(context, *options); }));
}

void AddRacesCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand(
      "races", "List the race library: every race file of the data folder and the library's folders, or of DIR");
  auto options = std::make_shared<RacesOptions>();
  command
      ->add_option("DIR", options->folders,
                   "Folders to list instead of the data folder and the folders added to the library")
      ->type_name("DIR");
  command->add_flag("--json", options->json, "One JSON array of objects");
  // The help text and the check are both built from this list, so a new column shows up in both at
  // once. The cast needs the LibraryColumn values to run from 0 to kLibraryColumnCount - 1 without
  // gaps.
  std::vector<std::string> keys;
  for (std::size_t c = 0; c < kLibraryColumnCount; ++c) {
    keys.emplace_back(LibraryColumnKey(static_cast<LibraryColumn>(c)));
  }
  std::string keyList;
  // The separator goes before every key but the first: keys a and b give "a, b".
  for (const auto& key : keys) keyList += (keyList.empty() ? "" : ", ") + key;
  // ListRaceLibrary relies on this check, as it dereferences the column found for the key. The
  // check leaves the text as typed, so a key in capitals arrives there in capitals.
  command
      ->add_option("--sort", options->sort, "The column the races are sorted by: " + keyList + " (name unless given)")
      ->type_name("KEY")
      ->check(CLI::IsMember(keys, CLI::ignore_case));
  command->add_flag("--descending", options->descending, "Sort from the highest to the lowest");
  command
      ->add_option("--filter", options->filter,
                   "Only races whose name, homeworld or summary holds every word of TEXT, the case aside")
      ->type_name("TEXT");
  command->callback(
      CommandCallback(context, "Race Library", [&context, options] { return ListRaceLibrary(context, *options); }));
}

}  // namespace

// The help lists the commands in the order they are added here.
void DefineGameCommands(CLI::App& app, CliContext& context) {
  AddInitCommand(app, context);
  AddSlotsCommand(app, context);
  AddSlotCommand(app, context);
  AddExtractCommand(app, context);
  AddExportCommand(app, context);
  AddApplyCommand(app, context);
  AddRestoreCommands(app, context);
  AddRacesCommand(app, context);
}

}  // namespace vh::cli
