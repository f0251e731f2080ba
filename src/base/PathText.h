// Paths as text: how the core takes a path from the player, the settings and
// the game's records, and how it stores, prints and shows one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vh {

namespace fs = std::filesystem;

// Paths travel as UTF-8 text between the core and the user; these convert portably.
// The text of a path is spelled as the platform writes paths (NativePathText).
fs::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const fs::path& path);

// A path's text as the platform writes it: on Windows every '/' becomes '\' (Qt's
// file dialogs, Steam's registry entries and settings of older versions write
// forward slashes, which Windows reads but its players never see); elsewhere the
// text stays as it is. What the program stores, prints or shows of a path passes
// through here.
std::string NativePathText(std::string_view path);

// A folder as the player types it, the settings keep it and messages show it:
// UTF-8 text ending in a separator (DirectoryText spells it as the platform
// writes paths). Both add the platform's separator where the text lacks one, so
// that "C:" names the root of drive C rather than its current folder and an
// empty text the root.
fs::path DirectoryFromText(std::string_view text);
std::string DirectoryText(const fs::path& dir);

// A file as messages name it: its path, as the platform writes it, between single quotes.
std::string Quoted(const fs::path& path);
std::string Quoted(std::string_view path);
inline std::string Quoted(const std::string& path) { return Quoted(std::string_view(path)); }

}  // namespace vh
