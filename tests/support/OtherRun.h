// Another Varnex Holl at work in a data folder: a child process that holds the
// folder's lock until the object goes (or Kill ends it early).
#pragma once

#include <filesystem>

namespace vh::test {

class OtherRun {
public:
  // Returns once the child holds the lock.
  explicit OtherRun(const std::filesystem::path& dataFolder);
  ~OtherRun();
  OtherRun(const OtherRun&) = delete;
  OtherRun& operator=(const OtherRun&) = delete;

  // Kills the child at once; its lock goes with it.
  void Kill();

private:
  int pid_ = -1;
};

}  // namespace vh::test
