/*
 * Splits a tree's technologies into two alphabetical vectors and moves entries between them;
 * status bytes are written only when OkCmd builds its result. The constructor sorts both vectors
 * once, and SortIn keeps them sorted, which its binary search depends on. Select sets the flags
 * that the next AddCmd or RemoveCmd acts on.
 */
#include "techtree/TechTreeEditor.h"

#include <algorithm>
#include <stdexcept>

#include "base/Ansi.h"
#include "base/AsciiCase.h"
#include "base/FixedText.h"

namespace vh {
namespace {

bool Alphabetical(const TechListEntry& a, const TechListEntry& b) { return LessIgnoringCase(a.name(), b.name()); }

void SortIn(std::vector<TechListEntry>& list, std::size_t tech) {
  const TechListEntry entry{tech, false};
  list.insert(std::upper_bound(list.begin(), list.end(), entry, Alphabetical), entry);
}

// Moves the selected entries of from to their places in to; a beep when from is empty.
void MoveSelected(std::vector<TechListEntry>& from, std::vector<TechListEntry>& to, UserInterface& ui) {
  if (from.empty()) {
    ui.Beep();
    return;
  }
  // Copy first, erase afterwards: the selected flag decides both steps, so it must stay set in
  // from until every entry has its place in to.
  for (const auto& entry : from) {
    if (entry.selected) SortIn(to, entry.tech);
  }
  std::erase_if(from, [](const TechListEntry& entry) { return entry.selected; });
}

}  // namespace

TechTreeEditor::TechTreeEditor(const TechTreeBlock& tree) : tree_(tree), comment_(TechComment(tree)) {
  for (std::size_t t = 0; t < kTechCount; ++t) {
    if (tree.Status[t] == kTechOnTree) on_.push_back({t, false});
    if (tree.Status[t] == kTechOffTree) off_.push_back({t, false});
  }
  std::sort(on_.begin(), on_.end(), Alphabetical);
  std::sort(off_.begin(), off_.end(), Alphabetical);
}

void TechTreeEditor::Select(TechList list, std::size_t row, bool selected) {
  auto& entries = Entries(list);
  if (row < entries.size()) entries[row].selected = selected;
}

void TechTreeEditor::AddCmd(UserInterface& ui) { MoveSelected(off_, on_, ui); }

void TechTreeEditor::RemoveCmd(UserInterface& ui) { MoveSelected(on_, off_, ui); }

bool TechTreeEditor::SetComment(std::string_view text) {
  if (!IsAnsiEncodable(text)) return false;
  comment_ = std::string(text);
  return true;
}

TechTreeBlock TechTreeEditor::OkCmd() const {
  // Starting from the original tree carries over the statuses that neither list holds, such as
  // kTechFixed.
  auto tree = tree_;
  // SetComment took only text the field can hold.
  if (!SetPaddedText(tree.Comment, comment_)) throw std::logic_error("a tree comment the file cannot hold");
  for (const auto& entry : on_) tree.Status[entry.tech] = kTechOnTree;
  for (const auto& entry : off_) tree.Status[entry.tech] = kTechOffTree;
  return tree;
}

}  // namespace vh
