// What the file system of the temporary directories allows, for the tests that
// need more than Windows offers everywhere; such a test is skipped with the reason.
#pragma once

namespace vh::test {

// False where symbolic links cannot be made (Windows without developer mode or
// administrator rights, Wine).
bool SymbolicLinksWork();
inline constexpr const char* kNoSymbolicLinks = "this system does not let the tests make symbolic links";

// True where two names that differ only in case are two files (not on Windows).
bool NamesAreCaseSensitive();
inline constexpr const char* kCaseInsensitiveNames = "file names here ignore case, so such names are one file";

}  // namespace vh::test
