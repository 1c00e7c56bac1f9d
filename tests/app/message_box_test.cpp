// message_box_test.cpp: message boxes are wide enough for a window manager to show their title.
#include "app/message_box.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>

#include "view/fonts.h"

namespace varnik {
namespace {

TEST(MessageBox, WideEnoughForTitleAndText) {
  pinFonts();
  struct Case {
    Message message;
    QString title;
  };
  const std::string longText(60, 'x');
  const Case cases[] = {
      {{"恭喜通关!", "", MessageIcon::None, 0}, QStringLiteral("信息：")},
      {{"恭喜通关!", "提示", MessageIcon::Information, 0}, QStringLiteral("提示")},
      {{"x", "一个相当长的标题，窗口管理器要把它整个显示出来才行", MessageIcon::Question, 0},
       QStringLiteral("一个相当长的标题，窗口管理器要把它整个显示出来才行")},
      {{longText, "", MessageIcon::None, 0}, QStringLiteral("信息：")},
  };
  for (const Case& c : cases) {
    QMessageBox box;
    prepareMessageBox(box, c.message);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.windowTitle(), c.title);
    EXPECT_GE(box.width(), messageBoxMinimumWidth(c.title)) << c.message.text;
    EXPECT_GE(messageBoxMinimumWidth(c.title), 300);
    EXPECT_GT(messageBoxMinimumWidth(c.title),
              QFontMetrics(QApplication::font()).horizontalAdvance(c.title) + 100);
    box.close();
  }
}

}  // namespace
}  // namespace varnik
