/*
 * Checks that a data folder has one running instance at a time. TakeOrCall gives the first caller
 * an object and a later caller null for as long as that object lives; the later call also makes
 * the first emit Called and bring its window back.
 */
#include "shell/ui/SingleInstance.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWidget>

#include "support/TempDir.h"

namespace vh::ui {
namespace {

TEST(SingleInstanceTest, ASecondStartCallsTheFirstToTheFrontAndEnds) {
  const test::TempDir dir;
  const auto first = SingleInstance::TakeOrCall(dir.path());
  ASSERT_NE(first, nullptr);
  QWidget window;
  window.showMinimized();
  first->SetWindow(&window);
  // The spy must exist before the second start, and its wait runs the event loop in which the
  // first instance notices the call.
  QSignalSpy called(first.get(), &SingleInstance::Called);
  EXPECT_EQ(SingleInstance::TakeOrCall(dir.path()), nullptr) << "the second start ends";
  ASSERT_TRUE(called.wait(5000));
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(std::filesystem::exists(dir / kInstanceCallName)) << "the call is answered";
}

TEST(SingleInstanceTest, EachDataFolderHasItsOwnInstance) {
  const test::TempDir dir;
  std::filesystem::create_directories(dir / "a");
  std::filesystem::create_directories(dir / "b");
  const auto a = SingleInstance::TakeOrCall(dir / "a");
  const auto b = SingleInstance::TakeOrCall(dir / "b");
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
}

TEST(SingleInstanceTest, TheNextStartAfterTheFirstHasEndedIsTheFirstAgain) {
  const test::TempDir dir;
  auto first = SingleInstance::TakeOrCall(dir.path());
  ASSERT_NE(first, nullptr);
  // Destroying the object gives the folder up.
  first.reset();
  EXPECT_NE(SingleInstance::TakeOrCall(dir.path()), nullptr);
}

}  // namespace
}  // namespace vh::ui
