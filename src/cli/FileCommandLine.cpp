/*
 * Declares the commands that work on files named on the command line and ties each to its work
 * function. Each Add function makes an options object, binds the parser's arguments to its fields
 * and captures it in the callback, which runs once parsing has filled it. The objects are shared
 * pointers because the Add function returns before the parse: the callback's copy keeps the bound
 * fields alive. Defaults are whatever the fields hold before parsing.
 */
#include <memory>
#include <string>

#include "cli/CommandLineGroups.h"
#include "lbx/Palette.h"

namespace vh::cli {
namespace {

// The parser keeps a reference to the string, so it must live until the parse is over; callers
// pass a field of their shared options. Without the option the string stays empty, which stands
// for the default palette.
void AddPaletteOption(CLI::App& command, std::string& palette) {
  command.add_option("--palette", palette, "Palette file (default: lbPal.rgb of the data directory)")
      ->type_name("FILE");
}

void AddDescribeCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("describe", "Describe race files: name, homeworld, picks, cost and score");
  auto options = std::make_shared<DescribeOptions>();
  // A vector takes several files after one another, and required asks for at least one.
  command->add_option("FILE", options->files, "Race files (.rac) of any layout; they are only read")->required();
  command->add_flag("--json", options->json, "One JSON array of objects");
  command->callback(
      CommandCallback(context, "Read Race", [&context, options] { return DescribeRaceFiles(context, *options); }));
}

void AddTreeCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("tree", "Print a technology tree: its comment, the technologies on it and off it");
  // The argument is not required: when it is left out, PrintTechTree gets an empty string.
  auto file = std::make_shared<std::string>();
  command->add_option("FILE", *file,
                      "A tree file, only read (default: \"default.tec\" of the data directory, made when missing)");
  command->callback(
      CommandCallback(context, "Read Tech Tree", [&context, file] { return PrintTechTree(context, *file); }));
}

void AddLbxCommand(CLI::App& app, CliContext& context) {
  auto* lbx = app.add_subcommand("lbx", "List, extract and replace records of LBX archives");
  // Exactly one of the nested commands must follow, so a bare "vh lbx" is refused by the parser.
  lbx->require_subcommand(1);
  // One object serves all three nested commands, since a single one of them runs. Its file field
  // is the output of extract and the input of replace; list leaves it empty.
  auto options = std::make_shared<LbxOptions>();

  auto* list = lbx->add_subcommand("list", "Each record's number, offset and size");
  list->add_option("ARCHIVE", options->archive, "The LBX archive")->required();
  list->callback(CommandCallback(context, "LBX", [&context, options] { return ListLbxArchive(context, *options); }));

  auto* extract = lbx->add_subcommand("extract", "Write record N to a file of its own");
  extract->add_option("ARCHIVE", options->archive, "The LBX archive")->required();
  extract->add_option("N", options->record, "Record number, from 0")->required();
  extract->add_option("OUT", options->file, "The file to write")->required();
  extract->callback(
      CommandCallback(context, "LBXtract", [&context, options] { return ExtractLbxRecord(context, *options); }));

  auto* replace = lbx->add_subcommand("replace", "Overwrite record N in place with a file no longer than it");
  // Positional arguments are filled in the order they are added: the archive, the number, then the
  // file. Moving one of these lines changes the command's syntax.
  replace->add_option("ARCHIVE", options->archive, "The LBX archive, changed in place")->required();
  replace->add_option("N", options->record, "Record number, from 0")->required();
  replace->add_option("IN", options->file, "The file whose bytes replace the record's first bytes")->required();
  replace->callback(
      CommandCallback(context, "LBXport", [&context, options] { return ReplaceLbxRecord(context, *options); }));
}

void AddPictureCommand(CLI::App& app, CliContext& context) {
  auto* picture = app.add_subcommand("picture", "Convert between game pictures and bitmaps");
  picture->require_subcommand(1);
  // Shared by the three nested commands, whose in and out mean different kinds of file: to-bmp
  // reads a game picture and writes a bitmap, from-bmp the reverse.
  auto options = std::make_shared<PictureOptions>();

  auto* toBmp = picture->add_subcommand("to-bmp", "A game picture as an 8-bit bitmap in the game's colours");
  toBmp->add_option("PICTURE", options->in, "The game picture (a record taken out of an LBX archive)")->required();
  toBmp->add_option("OUT", options->out, "The bitmap to write")->required();
  AddPaletteOption(*toBmp, options->palette);
  toBmp->callback(
      CommandCallback(context, "LB2Bmp", [&context, options] { return PictureToBitmap(context, *options); }));

  auto* fromBmp = picture->add_subcommand("from-bmp", "An 8-bit bitmap of game palette indexes as a game picture");
  fromBmp->add_option("BITMAP", options->in, "The bitmap, mapped to the game palette already (see: vh map)")
      ->required();
  fromBmp->add_option("OUT", options->out, "The game picture to write")->required();
  AddPaletteOption(*fromBmp, options->palette);
  fromBmp->callback(
      CommandCallback(context, "Bmp2LB", [&context, options] { return BitmapToPicture(context, *options); }));

  // The flags that import alone takes are kept apart from the paths and the palette, which it
  // shares with the other two; its work gets both objects.
  auto import = std::make_shared<ImportOptions>();
  auto* importCommand = picture->add_subcommand(
      "import", "Any picture (PNG, JPEG, GIF, BMP) as a race picture: fitted to its size, in the game's colours");
  importCommand->add_option("IMAGE", options->in, "The picture to import")->required();
  importCommand->add_option("OUT", options->out, "The 8-bit bitmap to write")->required();
  auto* small = importCommand->add_flag("--small", import->small, "A small race picture, 76 x 88");
  auto* large = importCommand->add_flag("--large", import->large, "A large race picture, 290 x 322 (colours 0 to 127)");
  // The parser refuses both flags together, but it accepts neither; that case is left to the
  // callback below.
  small->excludes(large);
  importCommand->add_flag("--fill", import->fill,
                          "Fill the whole picture, cutting off what overflows (default: fit, "
                          "with a border of the game's black)");
  importCommand->add_flag("--dither", import->dither, "Floyd-Steinberg dithering");
  AddPaletteOption(*importCommand, options->palette);
  // Wrapped first and called from a second callback, so that the check on the size flags runs
  // outside CommandCallback.
  const auto run = CommandCallback(context, "Picture Importer",
                                   [&context, options, import] { return ImportPicture(context, *options, *import); });
  importCommand->callback([import, run] {
    if (!import->small && !import->large) {
      // CLI11's errors derive from std::runtime_error. Thrown inside the wrapped work, this one
      // would be caught there and told as a failure of the import; thrown here, it leaves the
      // parse as a usage error, before any work has begun.
      throw CLI::ValidationError("picture import", "--small or --large is required");
    }
    run();
  });
}

void AddMapCommand(CLI::App& app, CliContext& context) {
  auto* map = app.add_subcommand("map", "Re-colour an 8-bit bitmap to the game palette");
  auto options = std::make_shared<MapOptions>();
  // Set before parsing, as the value that stays when --limit is not given; the field's own default
  // is 0, which would allow a single colour.
  options->limit = kSmallPictureLimit;
  map->add_option("BITMAP", options->in, "An 8-bit uncompressed bitmap")->required();
  map->add_option("OUT", options->out, "The mapped bitmap to write")->required();
  // The range includes both ends: 0 and 255 pass, 256 is refused before the work runs.
  map->add_option("--limit", options->limit, "Highest game colour to use: 255 for small pictures, 127 for large")
      ->type_name("N")
      ->check(CLI::Range(0, 255));
  AddPaletteOption(*map, options->palette);
  map->callback(CommandCallback(context, "MapPalette", [&context, options] { return MapBitmap(context, *options); }));
}

void AddSampleGameCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("sample-game", "Write a synthetic game directory for trying the program out");
  auto options = std::make_shared<SampleGameOptions>();
  command->add_option("DIR", options->dir, "Directory to write; it must hold none of the game's files")->required();
  // Not AddPaletteOption: here the palette is a file to write, not one to read, and leaving it out
  // means that none is written at this place.
  command->add_option("--palette", options->palette, "Also write the sample's palette file (lbPal.rgb) here")
      ->type_name("FILE");
  command->callback(CommandCallback(context, "Sample Game",
                                    [&context, options] { return WriteSampleGameDirectory(context, *options); }));
}

}  // namespace

// The callbacks made here refer to the context, so it has to outlive the app. CLI11 lists the
// commands in its help in the order they are added.
void DefineFileCommands(CLI::App& app, CliContext& context) {
  AddDescribeCommand(app, context);
  AddTreeCommand(app, context);
  AddLbxCommand(app, context);
  AddPictureCommand(app, context);
  AddMapCommand(app, context);
  AddSampleGameCommand(app, context);
}

}  // namespace vh::cli
