// Which default race bitmaps (RaceS<n>.bmp, RaceL<n>.bmp of the data folder)
// are still as the extraction wrote them. While one is, the export gives the
// game its own picture back byte for byte (converting the bitmap would lose a
// wide picture's own palette); once the player has edited it, the export maps
// and converts the edited bitmap, as it does a race's own picture.
// Format: docs/formats/default-pictures.md
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "base/ProfileText.h"
#include "base/Workspace.h"

namespace vh {

// The record of the bitmaps' fingerprints, in the data folder.
inline constexpr std::string_view kDefaultPicturesRecord = "DefaultPictures.ini";

// Keeps the fingerprints of default bitmaps just written by the extraction
// (size, modification time and checksum), in one write of the record. Throws
// FileError when a bitmap cannot be read or the record cannot be written.
void RecordExtractedBitmaps(const Workspace& ws, const std::vector<std::filesystem::path>& bitmaps);

// The record as it was when read, once for all pictures of an export.
class ExtractedBitmaps {
 public:
  explicit ExtractedBitmaps(const Workspace& ws);

  // True unless the bitmap differs from the one the extraction wrote: one of
  // the same size and modification time is taken as unchanged unread, any
  // other is compared by its checksum. A bitmap the record does not know
  // (extracted by an older version) counts as unchanged.
  bool Unchanged(const std::filesystem::path& bitmap) const;

 private:
  ProfileText record_;
};

}  // namespace vh
