// The designer's controls as the tests reach them: the pick controls found by the
// object names their tables give them, and a click where a player clicks.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <string>

#include "designer/DesignerPicks.h"
#include "support/ui/Child.h"

namespace vh::test {

// A click on the option's indicator, where a player clicks.
inline void ClickWithMouse(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// The option of a level in graded frame f (in the order of kGradedFrames): "PopOpt_2".
inline ui::OptionButton* LevelOpt(const QObject& designer, std::size_t frame, int level) {
  return Child<ui::OptionButton>(designer, std::string(kGradedFrames[frame].optionName).c_str(),
                                 static_cast<std::size_t>(level));
}

// Its cost: "CostLabel_" and the option's place among all the frames' levels.
inline QLabel* LevelCostLabel(const QObject& designer, std::size_t frame, int level) {
  return Child<QLabel>(designer, "CostLabel", frame * kLevelCount + static_cast<std::size_t>(level));
}

// The special attribute box i (in the order of kAttributeBoxes): "LowGOpt".
inline QCheckBox* AttributeOpt(const QObject& designer, std::size_t box) {
  return Child<QCheckBox>(designer, QString::fromUtf8(kAttributeBoxes[box].name));
}

// Its cost: "LowGCostLabel".
inline QLabel* AttributeCostLabel(const QObject& designer, std::size_t box) {
  return Child<QLabel>(designer, QString::fromUtf8(kAttributeBoxes[box].name).chopped(3) + "CostLabel");
}

}  // namespace vh::test
