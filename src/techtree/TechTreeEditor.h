// What the technology tree editor "Technology Tree Editor" (TechTreeEditorWindow) does,
// without the window: the window only shows this model and passes the user's
// clicks on. Built from a tree, it lists the technologies on the tree (status 1)
// in OnList and those off it (status 0) in OffList, both in alphabetical order;
// technologies of any other status are not listed and never changed.
//
// Cancel is the window closing without OkCmd: the tree it was built from is not
// touched either way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/UserInterface.h"
#include "techtree/TechNames.h"
#include "techtree/TechTreeBlock.h"

namespace vh {

enum class TechList { On, Off };

struct TechListEntry {
  std::size_t tech = 0;  // the technology's number
  bool selected = false;
  std::string_view name() const { return TechNames[tech]; }
  bool operator==(const TechListEntry&) const = default;
};

class TechTreeEditor {
 public:
  explicit TechTreeEditor(const TechTreeBlock& tree);

  const std::vector<TechListEntry>& OnList() const { return on_; }
  const std::vector<TechListEntry>& OffList() const { return off_; }
  const std::vector<TechListEntry>& List(TechList list) const { return list == TechList::On ? on_ : off_; }

  // Selects or deselects the entry at row of the list (several may be selected);
  // a row past the end is ignored.
  void Select(TechList list, std::size_t row, bool selected = true);

  // "<&<<": every selected entry of OffList moves to its alphabetical place in
  // OnList, unselected there. A beep, and nothing else, when OffList is empty.
  void AddCmd(UserInterface& ui);
  // ">&>>": the same from OnList to OffList.
  void RemoveCmd(UserInterface& ui);

  // The text of CommentInput: at first the tree's 80 comment characters, blanks included.
  const std::string& Comment() const { return comment_; }
  // Takes the text typed in (UTF-8, any length). False, and the text unchanged, when
  // it has a character that the file's Windows-1252 text cannot hold.
  [[nodiscard]] bool SetComment(std::string_view text);

  // "OK": the tree it was built from with the comment (cut or padded to 80
  // characters) and the statuses of the listed technologies (1 on, 0 off) written
  // back; every other status byte, byte 212 included, as it was.
  TechTreeBlock OkCmd() const;

 private:
  std::vector<TechListEntry>& Entries(TechList list) { return list == TechList::On ? on_ : off_; }

  TechTreeBlock tree_;
  std::vector<TechListEntry> on_;
  std::vector<TechListEntry> off_;
  std::string comment_;
};

}  // namespace vh
