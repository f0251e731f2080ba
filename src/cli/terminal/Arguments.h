// The program's arguments for the parser as UTF-8 text on every platform.
#pragma once

#include <string>
#include <vector>

#include "base/Platform.h"

namespace vh::cli {

class Utf8Arguments {
 public:
  Utf8Arguments(int argc, char** argv) : args_(ProgramArguments(argc, argv)) {
    for (auto& arg : args_) pointers_.push_back(arg.data());
    pointers_.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(args_.size()); }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> args_;
  std::vector<char*> pointers_;
};

}  // namespace vh::cli
