// Runs another program of this installation (one that lies beside vh, or in the
// installation's folder of helper programs) and waits for it.
#pragma once

#include <string>
#include <vector>

namespace vh::cli {

// The exit status of the program, or -1 when it could not be started.
int RunSiblingProgram(const std::string& name, const std::vector<std::string>& args);

}  // namespace vh::cli
