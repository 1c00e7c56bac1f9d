// dpi_test.cpp: the main window on a scaled display. Each case needs a Wine prefix set to its DPI
// (tests/win/dpi_test.sh runs the program once per DPI, picking the case by its name); a case
// whose DPI the prefix does not give fails at its first check.
#include <array>
#include <cmath>
#include <string>

#include "look/board_geometry.h"
#include "look/theme.h"
#include "tests/win/window_fixture.h"
#include "win/dpi.h"

namespace varnik {
namespace {

namespace layout = mainLayout;

struct DpiCase {
  int dpi;
  SIZE window;  // outer and client size
};

// 755 x 699 at 100 %, 125 %, 150 % and 200 %.
constexpr std::array<DpiCase, 4> kCases{{
    {96, {755, 699}},
    {120, {944, 874}},
    {144, {1133, 1049}},
    {192, {1510, 1398}},
}};

class DpiTest : public MainWindowTest, public testing::WithParamInterface<DpiCase> {
 protected:
  int dpi() const { return GetParam().dpi; }
  double ratio() const { return GetParam().dpi / 96.0; }

  RECT inWindow(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, window().handle(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  // The device pixels a board length covers, from its start (as the painter rounds).
  int device(int boardPixels) const { return static_cast<int>(std::lround(boardPixels * ratio())); }
};

TEST_P(DpiTest, WindowHasTheScaledSizeCentredOnItsMonitor) {
  ASSERT_EQ(windowDpi(window().handle()), dpi()) << "the prefix's DPI";
  RECT outer{};
  GetWindowRect(window().handle(), &outer);
  RECT client{};
  GetClientRect(window().handle(), &client);
  EXPECT_EQ(outer.right - outer.left, GetParam().window.cx);
  EXPECT_EQ(outer.bottom - outer.top, GetParam().window.cy);
  EXPECT_EQ(client.right, GetParam().window.cx);
  EXPECT_EQ(client.bottom, GetParam().window.cy);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR(outer.left + outer.right, work.left + work.right, 1);
  EXPECT_NEAR(outer.top + outer.bottom, work.top + work.bottom, 1);
}

TEST_P(DpiTest, EveryControlLiesInsideTheWindowAtItsScaledPlace) {
  ASSERT_EQ(windowDpi(window().handle()), dpi()) << "the prefix's DPI";
  RECT client{};
  GetClientRect(window().handle(), &client);
  // 画板1 lies below the window on purpose: it is never seen.
  for (const std::string_view name :
       {layout::kTitle.name, layout::kVersion.name, layout::kStatusLine.name,
        layout::kClockLine.name, layout::kHintArea.name, layout::kMenuButton.name,
        layout::kMinimiseButton.name, layout::kCloseButton.name, layout::kGradeButton.name,
        layout::kManualButton.name, layout::kHintButton.name, layout::kBackButton.name,
        layout::kClockButton.name, layout::kBoardPanel.name, layout::kPencilBox.name,
        layout::kWrongDigitsBox.name}) {
    const RECT rect = inWindow(control(name));
    EXPECT_GE(rect.left, 0) << name;
    EXPECT_GE(rect.top, 0) << name;
    EXPECT_LE(rect.right, client.right) << name;
    EXPECT_LE(rect.bottom, client.bottom) << name;
  }
  const struct {
    std::string_view name;
    Rect rect;
    int textPixels;  // 0: no text font
  } placed[] = {
      {layout::kBoardPanel.name, layout::kBoardPanel.rect, 0},
      {layout::kGradeButton.name, layout::kGradeButton.rect, 0},
      {layout::kHintArea.name, layout::kHintArea.rect, layout::kHintArea.textPixels},
      {layout::kClockLine.name, layout::kClockLine.rect, layout::kClockLine.textPixels},
      {layout::kWrongDigitsBox.name, layout::kWrongDigitsBox.rect,
       layout::kWrongDigitsBox.textPixels},
  };
  for (const auto& p : placed) {
    const RECT rect = inWindow(control(p.name));
    const RECT expected = scaledRect(p.rect, dpi());
    EXPECT_EQ(rect.left, expected.left) << p.name;
    EXPECT_EQ(rect.top, expected.top) << p.name;
    EXPECT_EQ(rect.right, expected.right) << p.name;
    EXPECT_EQ(rect.bottom, expected.bottom) << p.name;
    if (p.textPixels == 0) continue;
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(control(p.name), WM_GETFONT, 0, 0));
    ASSERT_NE(GetObjectW(handle, sizeof font, &font), 0) << p.name;
    EXPECT_EQ(font.lfHeight, -scaled(textEmPixels(p.textPixels), dpi())) << p.name;
  }
}

// Every text shown at the start is drawn at every scale, in its colour (a line taller than its
// label must still be drawn, as the system's static text is).
TEST_P(DpiTest, TheOpeningTextsAreDrawnInTheirColours) {
  ASSERT_EQ(windowDpi(window().handle()), dpi()) << "the prefix's DPI";
  const win::Surface shot = picture();
  ASSERT_TRUE(shot.valid());
  const struct {
    std::string_view name;
    Colour colour;
  } texts[] = {
      {layout::kTitle.name, layout::kTitle.textColour},
      {layout::kVersion.name, layout::kVersion.textColour},
      {layout::kGradeButton.name, kWhite},
      {layout::kBackButton.name, kWhite},
  };
  for (const auto& text : texts) {
    const RECT rect = inWindow(control(text.name));
    const Rect area{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    EXPECT_GT(countColour(shot, area, text.colour), 0) << text.name;
  }
}

TEST_P(DpiTest, BoardLinesLieAtTheirScaledOffsets) {
  ASSERT_EQ(windowDpi(window().handle()), dpi()) << "the prefix's DPI";
  EXPECT_EQ(window().drawing().width(), device(kBoardPixels));
  const win::Surface shot = picture();
  ASSERT_TRUE(shot.valid());
  EXPECT_TRUE(win::savePng(shot, testOutput("dpi_" + std::to_string(dpi()) + ".png").wstring()));
  const ThemeColours green = themeColours(Theme::Green);
  const RECT panel = scaledRect(layout::kBoardPanel.rect, dpi());
  // Half-way along a cell, clear of its digit.
  const int along = device(gridOrigin(0) + 25);
  const auto check = [&](int offset, int width, Colour colour) {
    const int at = device(offset);
    EXPECT_EQ(shot.pixel(panel.left + at, panel.top + along), colour) << "column line " << offset;
    EXPECT_EQ(shot.pixel(panel.left + along, panel.top + at), colour) << "row line " << offset;
    // The line starts where its first board pixel does: the device pixel before is not the line's.
    const int before = device(offset - width / 2) - 1;
    if (before >= 0) {
      EXPECT_NE(shot.pixel(panel.left + before, panel.top + along), colour) << offset;
      EXPECT_EQ(shot.pixel(panel.left + before + 1, panel.top + along), colour) << offset;
    }
  };
  for (int i = 0; i < 4; ++i) check(boxLineOffset(i), 4, green.boxLineColour);
  for (const int at : CellLineOffsets) check(at, 1, green.cellLineColour);
}

TEST_P(DpiTest, AClickOnAScaledCellSelectsIt) {
  ASSERT_EQ(windowDpi(window().handle()), dpi()) << "the prefix's DPI";
  HWND panel = control(layout::kBoardPanel.name);
  // The middle of a cell and the cell's far corner, in device pixels of 画板2.
  const struct {
    int row;
    int column;
    int inside;  // board pixels from the cell's origin
  } cases[] = {{0, 0, kCellPixels / 2},
               {4, 7, kCellPixels / 2},
               {8, 8, kCellPixels / 2},
               {2, 5, kCellPixels - 2},
               {6, 3, 2}};
  for (const auto& c : cases) {
    click(panel, device(gridOrigin(c.column) + c.inside), device(gridOrigin(c.row) + c.inside));
    EXPECT_EQ(game().selectedCell(), (SelectedCell{c.row, c.column}))
        << c.row << "," << c.column << " at " << c.inside;
  }
}

INSTANTIATE_TEST_SUITE_P(Scaled, DpiTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DpiCase>& param) {
                           return "Dpi" + std::to_string(param.param.dpi);
                         });

}  // namespace
}  // namespace varnik
