// Every test program runs with a home of its own: before main, HOME and the XDG
// folders are pointed at a fresh temporary folder, removed when the program ends.
// So the suite never reads or writes the home of whoever runs it (the settings
// the program would make, the folder chooser's history of Qt's file dialogs, the
// configuration fish makes on its first start), whatever a test forgets.
#pragma once

#include <filesystem>

namespace vh::test {

// The home the tests run with; empty on Windows, whose known folders follow no
// variable (the tests give vh --settings and --data there).
const std::filesystem::path& SandboxHomePath();

}  // namespace vh::test
