/*
 * Judges paths by status queries, without opening them. FileKind turns a failed query into no
 * kind, the yes-or-no tests compare that kind, and the checks turn it into a FileError that says
 * what is there.
 */
#include "base/FileKinds.h"

#include <string>
#include <system_error>

#include "base/FileError.h"
#include "base/PathText.h"

namespace vh {

std::optional<fs::file_type> FileKind(const fs::path& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  // A link whose target is missing counts as nothing too, since status follows it.
  if (ec || status.type() == fs::file_type::not_found || status.type() == fs::file_type::none) return std::nullopt;
  return status.type();
}

// An empty optional equals no file type, so a path that cannot be looked at gives false.
bool IsRegularFile(const fs::path& path) { return FileKind(path) == fs::file_type::regular; }

bool IsDirectory(const fs::path& path) { return FileKind(path) == fs::file_type::directory; }

void CheckOrdinaryFile(const fs::path& path) {
  const auto kind = FileKind(path);
  if (!kind) throw FileError(path, "does not exist");
  if (*kind == fs::file_type::directory) throw FileError(path, "is a directory");
  if (*kind != fs::file_type::regular) throw FileError(path, "is not an ordinary file");
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

void CheckOutputFile(const fs::path& output, const fs::path& input) { CheckOutputFile(output, {input}); }

void CheckOutputFile(const fs::path& output, std::initializer_list<fs::path> inputs) {
  // With nothing at output there is no input to overwrite, so the inputs are not looked at.
  if (!FileKind(output)) return;
  bool first = true;
  for (const auto& input : inputs) {
    if (IsSameFile(output, input)) {
      throw FileError(output,
                      first ? "is the input itself; the output must be another file"
                            : "is " + Quoted(input) + ", an input of the command; the output must be another file");
    }
    first = false;
  }
  CheckOrdinaryFile(output);
}

std::uintmax_t FileSize(const fs::path& path) {
  // One status query: file_size has a size for an ordinary file only, and only
  // when it fails is the path looked at again, to say what is there instead.
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (!ec) return size;
  CheckOrdinaryFile(path);
  // Reached only when an ordinary file is there after all; ec still holds the failure of
  // file_size.
  throw FileError(path, "cannot be read: " + ec.message());
}

}  // namespace vh
