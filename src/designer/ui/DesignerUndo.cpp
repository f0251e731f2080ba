/*
 * Swaps between two whole views through one callback; the exchange in redo clears its mark, so
 * later redos reach the callback.
 */
#include "designer/ui/DesignerUndo.h"

#include <utility>

namespace vh::ui {

DesignerStep::DesignerStep(const QString& what, DesignerView before, DesignerView after, Show show)
    : QUndoCommand(what), before_(std::move(before)), after_(std::move(after)), show_(std::move(show)) {}

void DesignerStep::undo() { show_(before_); }

void DesignerStep::redo() {
  if (std::exchange(made_, false)) return;
  show_(after_);
}

}  // namespace vh::ui
