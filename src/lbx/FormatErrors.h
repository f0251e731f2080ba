// What goes wrong with the contents of an archive, a picture, a bitmap or a
// palette. Each error's text gives the numbers that were wrong; the file-level
// operations add the file's name when they report it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vh {

// A count, offset or size of any integer type as an error text writes it.
inline std::string Str(std::int64_t value) { return std::to_string(value); }

// Bytes that are not what their format needs.
class DataFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An LBX archive whose header or offset table does not fit the file, or a record number it lacks.
class ArchiveError : public DataFormatError {
 public:
  using DataFormatError::DataFormatError;
};

// Replacement bytes longer than the record they are to replace.
class RecordTooShortError : public ArchiveError {
 public:
  using ArchiveError::ArchiveError;
};

// A game picture whose header, own palette or rows do not fit the file.
class PictureError : public DataFormatError {
 public:
  using DataFormatError::DataFormatError;
};

// A Windows bitmap that is damaged or not one this program reads.
class BitmapError : public DataFormatError {
 public:
  using DataFormatError::DataFormatError;
};

// A bitmap with the 12-byte information header of the old (OS/2 1.x) form.
class OldBitmapError : public BitmapError {
 public:
  using BitmapError::BitmapError;
};

// A well-formed bitmap of a kind the game pictures cannot come from: another bit
// depth than 8, or compressed pixels. what() says which, in words for the user.
class UnsupportedBitmapError : public BitmapError {
 public:
  using BitmapError::BitmapError;
};

// A palette file that is too short or holds a colour value above 63.
class PaletteError : public DataFormatError {
 public:
  using DataFormatError::DataFormatError;
};

}  // namespace vh
