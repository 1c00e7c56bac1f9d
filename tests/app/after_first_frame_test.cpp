// after_first_frame_test.cpp: work put off until a window's first frame runs once, after that
// frame was painted, and never for a window that is not shown.
#include "app/after_first_frame.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <memory>

namespace varnik {
namespace {

class CountingWindow : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(AfterFirstFrame, RunsOnceAfterTheFirstPaint) {
  CountingWindow window;
  window.resize(120, 80);
  std::vector<int> paintsSeen;  // paints done by each time the work ran
  afterFirstFrame(&window, [&] { paintsSeen.push_back(window.paints); });
  QTest::qWait(0);
  EXPECT_TRUE(paintsSeen.empty()) << "ran before the window was shown";

  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !paintsSeen.empty(); }));
  window.hide();
  window.show();
  window.update();
  QTest::qWait(20);
  ASSERT_EQ(paintsSeen.size(), 1U);
  EXPECT_GE(paintsSeen.front(), 1);
}

TEST(AfterFirstFrame, AlsoWhenTheWindowExistedBeforeIt) {
  CountingWindow window;
  window.resize(120, 80);
  window.winId();  // the QWindow made before the watch starts
  int runs = 0;
  afterFirstFrame(&window, [&] { runs += window.paints > 0 ? 1 : 100; });
  window.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return runs != 0; }));
  EXPECT_EQ(runs, 1);
}

TEST(AfterFirstFrame, NeverForAWindowGoneBeforeIt) {
  int runs = 0;
  {
    auto window = std::make_unique<CountingWindow>();
    afterFirstFrame(window.get(), [&] { ++runs; });
    window->show();
  }  // gone before the event loop ran
  QTest::qWait(20);
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace varnik
