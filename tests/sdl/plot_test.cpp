// PLOT in the window: lines with their dot patterns and omitted ends,
// points, triangles, rectangles, flood fill, circles, ellipses, block
// moves, CLG and the graphics window, with drawing kept inside the
// picture.
#include "window_fixture.h"

#include <chrono>

#include "sdl/plot.h"

namespace {

constexpr uint32 WHITE = 0xFFFFFF;

// Mode 18: 640 x 512 pixels of two units each, two colours.
class Plot : public Window {
 protected:
  void SetUp() override {
    Window::SetUp();
    mode(18);
  }
  // Picture pixel of graphics position (x, y) in mode 18.
  static uint32 at(int x, int y) { return rgb(x / 2, (1023 - y) / 2); }
};

TEST_F(Plot, DrawRunsCornerToCornerAndOmitsTheEndWithTheLargerX) {
  mode(0);
  emulate_move(0, 0);
  emulate_draw(1279, 1023);
  EXPECT_EQ(rgb(0, 255), WHITE);
  EXPECT_EQ(rgb(639, 0), WHITE);
  EXPECT_EQ(count_rgb(0, 0, 639, 255, WHITE), 640);
  mode(18);
  emulate_move(200, 200);
  emulate_plot(13, 0, 0);  // back to (0,0), last point omitted
  EXPECT_EQ(at(200, 200), 0u);
  EXPECT_EQ(at(0, 0), WHITE);
  EXPECT_EQ(count_rgb(0, 0, 639, 511, WHITE), 100);
}

TEST_F(Plot, DottedLinesAndOmittedFirstPoints) {
  emulate_move(0, 0);
  emulate_plot(21, 38, 0);  // dotted, 20 pixels
  EXPECT_EQ(count_rgb(0, 511, 19, 511, WHITE), 11);  // 0, 2 ... 18 and the end
  EXPECT_EQ(rgb(0, 511), WHITE);
  EXPECT_EQ(rgb(1, 511), 0u);
  EXPECT_EQ(rgb(19, 511), WHITE);  // the last point whatever the pattern
  emulate_move(0, 100);
  emulate_plot(37, 38, 100);  // solid, first point omitted
  int row = (1023 - 100) / 2;
  EXPECT_EQ(rgb(0, row), 0u);
  EXPECT_EQ(count_rgb(0, row, 19, row, WHITE), 19);
}

TEST_F(Plot, EorLinesDrawnTwiceRestoreThePicture) {
  mode(12);
  emulate_gcolnum(0, 0, 5);
  emulate_drawrect(100, 100, 300, 300, true);
  emulate_gcolnum(3, 0, 1);
  emulate_line(0, 0, 1279, 700);
  EXPECT_EQ(value("POINT(200,210)") == 4 || value("POINT(200,210)") == 5, true);
  emulate_line(0, 0, 1279, 700);
  EXPECT_EQ(value("POINT(200,200)"), 5);
  EXPECT_EQ(count_rgb(0, 0, 639, 255, 0xFF00FF), 151 * 76);
}

TEST_F(Plot, LinesAreClippedToTheGraphicsWindowButRectanglesAreNot) {
  send({24});
  send16(100);
  send16(100);
  send16(299);
  send16(299);
  emulate_line(0, 200, 1279, 200);
  EXPECT_EQ(count_rgb(0, (1023 - 200) / 2, 639, (1023 - 200) / 2, WHITE), 100);
  emulate_drawrect(0, 0, 50, 50, true);
  EXPECT_EQ(at(0, 0), WHITE);
  // A window wholly left of the screen is ignored.
  send({24});
  send16(-300);
  send16(0);
  send16(-100);
  send16(100);
  EXPECT_EQ(gfx.gwin_left, 100);
  send({26});
  EXPECT_FALSE(gfx.gwin_clip);
}

TEST_F(Plot, OffScreenPositionsStayOffTheScreen) {
  emulate_line(-1, 0, -1, 1023);  // a column just left of the screen
  emulate_line(0, 1024, 1279, 1024);  // a row just above it
  emulate_move(-400, 0);
  emulate_move(-10, 0);
  emulate_plot(85, -10, 1000);  // a triangle wholly left of the screen
  EXPECT_EQ(count_rgb(0, 0, 639, 511, WHITE), 0);
}

TEST_F(Plot, TrianglesParallelogramsAndRectangles) {
  emulate_move(0, 0);
  emulate_move(200, 0);
  emulate_plot(85, 0, 200);  // triangle (0,0) (200,0) (0,200)
  EXPECT_EQ(at(0, 0), WHITE);
  EXPECT_EQ(at(100, 90), WHITE);
  EXPECT_EQ(at(120, 120), 0u);
  int filled = count_rgb(0, 0, 639, 511, WHITE);
  EXPECT_GT(filled, 101 * 101 / 2);
  EXPECT_LT(filled, 101 * 102 / 2 + 102);
  send({16});
  emulate_move(400, 400);
  emulate_move(600, 400);
  emulate_plot(117, 700, 600);  // parallelogram with fourth corner (500, 600)
  EXPECT_EQ(at(500, 500), WHITE);
  EXPECT_EQ(at(420, 580), 0u);
  send({16});
  mode(12);
  emulate_gcolnum(0, 0, 4);
  emulate_drawrect(0, 0, 200, 200, true);
  emulate_gcolnum(1, 0, 2);  // RECTANGLE FILL with GCOL 1,2 ORs in colour 2
  emulate_drawrect(100, 100, 200, 200, true);
  EXPECT_EQ(value("POINT(150,150)"), 6);
  EXPECT_EQ(value("POINT(250,250)"), 2);
}

TEST_F(Plot, FloodFillFillsTheEnclosedBackgroundOnly) {
  emulate_drawrect(100, 100, 400, 400, false);
  emulate_fill(300, 300);
  EXPECT_EQ(count_rgb(51, (1023 - 499) / 2, 249, (1023 - 101) / 2, WHITE), 199 * 200);
  EXPECT_EQ(at(90, 300), 0u);
  EXPECT_EQ(at(700, 300), 0u);
  // On a pixel that is not background nothing happens.
  int before = count_rgb(0, 0, 639, 511, WHITE);
  emulate_gcolnum(0, 0, 0);
  emulate_fill(300, 300);
  EXPECT_EQ(count_rgb(0, 0, 639, 511, WHITE), before);
  // A fill in the background colour itself ends, changing nothing.
  emulate_fill(700, 700);
  EXPECT_EQ(count_rgb(0, 0, 639, 511, WHITE), before);
}

TEST_F(Plot, FloodFillOfAWholeLargeScreenKeepsItsOwnQueue) {
  mode(23);  // 1152 x 896 pixels
  emulate_fill(0, 0);
  EXPECT_EQ(count_rgb(0, 0, 1151, 895, WHITE), 1152 * 896);
}

TEST_F(Plot, FloodFillStaysInsideTheGraphicsWindow) {
  send({24});
  send16(0);
  send16(0);
  send16(199);
  send16(199);
  emulate_fill(100, 100);
  EXPECT_EQ(count_rgb(0, 0, 639, 511, WHITE), 100 * 100);
  emulate_gcolnum(0, 0, 0);
  send({26});
  emulate_fill(300, 300);  // outside the window it was: the fill starts on background
  EXPECT_EQ(count_rgb(0, 0, 639, 511, WHITE), 100 * 100);
}

TEST_F(Plot, CirclesAndTheCursorReflectedAcrossTheCentre) {
  emulate_circle(640, 512, 100, false);
  EXPECT_EQ(at(740, 512), WHITE);
  EXPECT_EQ(at(540, 512), WHITE);
  EXPECT_EQ(at(640, 612), WHITE);
  EXPECT_EQ(at(640, 412), WHITE);
  EXPECT_EQ(at(640, 512), 0u);
  EXPECT_EQ(gfx.gcursor_x, 740);  // from 540 reflected
  emulate_draw(740, 900);
  EXPECT_EQ(at(740, 700), WHITE);
  send({16});
  emulate_circle(640, 512, 100, true);
  int filled = count_rgb(0, 0, 639, 511, WHITE);
  EXPECT_NEAR(filled, 3.14159 * 50 * 50, 200);
  EXPECT_EQ(at(640, 512), WHITE);
}

TEST_F(Plot, AnEorCircleInvertsEachOfItsPointsOnce) {
  emulate_circle(640, 512, 300, false);
  int plain = count_rgb(0, 0, 639, 511, WHITE);
  send({16});
  emulate_gcolnum(3, 0, 1);
  emulate_circle(640, 512, 300, false);
  EXPECT_EQ(count_rgb(0, 0, 639, 511, WHITE), plain);
  send({16});
  emulate_circle(640, 512, 100, false);
  for (auto [x, y] : {std::pair{740, 512}, {540, 512}, {640, 612}, {640, 412}})
    EXPECT_EQ(at(x, y), WHITE) << x << "," << y;
  emulate_circle(640, 512, 100, false);
  EXPECT_EQ(count_rgb(0, 0, 639, 511, WHITE), 0);
}

TEST_F(Plot, LargeCirclesUseWideSumsOverThePicturesRowsOnly) {
  mode(23);  // 2304 x 1792 units, two a pixel
  // A disc far larger than the screen covers all of it.
  emulate_circle(1152, 896, 4000, true);
  EXPECT_EQ(count_rgb(0, 0, 1151, 895, WHITE), 1152 * 896);
  send({16});
  // A radius of 1400 pixels round the bottom-left corner crosses the top
  // row near x = sqrt(1400^2 - 895^2) = 1076.6.
  emulate_circle(0, 0, 2800, false);
  int top = 0, where = -1;
  for (int x = 0; x < 1152; x++)
    if (rgb(x, 0) == WHITE) top++, where = x;
  EXPECT_EQ(top, 1);
  EXPECT_NEAR(where, 1076.6, 1.5);
  // Radii beyond the midpoint walk's range end quickly.
  auto started = std::chrono::steady_clock::now();
  send({16});
  emulate_circle(1152, 896, 0x40000000, true);
  EXPECT_EQ(count_rgb(0, 0, 1151, 895, WHITE), 1152 * 896);
  send({16});
  emulate_circle(0, -0x7FFF0000, 0x7FFF0000, false);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST_F(Plot, EllipsesWithNoHeightOrNoYRadius) {
  emulate_ellipse(640, 512, 0, 0, 0.0, true);  // projects to no height
  emulate_ellipse(640, 512, 300, 0, 0.0, false);
  EXPECT_EQ(count_rgb(0, 0, 639, 511, WHITE), 0);
  // A y radius of 0 at PLOT level: the centre row only.
  emulate_move(640, 512);
  emulate_move(740, 512);
  emulate_plot(205, 640, 512);
  EXPECT_EQ(count_rgb(0, 0, 639, 511, WHITE), 101);
  send({16});
  emulate_move(640, 512);
  emulate_move(740, 512);
  emulate_plot(197, 640, 512);
  EXPECT_EQ(count_rgb(0, 0, 639, 511, WHITE), 2);
}

TEST_F(Plot, EllipseStatementsTurnTheirAxes) {
  emulate_ellipse(640, 512, 200, 100, 0.0, false);
  EXPECT_EQ(at(840, 512), WHITE);
  EXPECT_EQ(at(440, 512), WHITE);
  EXPECT_EQ(at(640, 612), WHITE);
  EXPECT_EQ(at(640, 712), 0u);
  send({16});
  emulate_ellipse(640, 512, 200, 100, 1.5707963267948966, false);  // turned upright
  EXPECT_EQ(at(640, 712), WHITE);
  EXPECT_EQ(at(840, 512), 0u);
  send({16});
  emulate_ellipse(640, 512, 200, 100, 0.5, true);
  EXPECT_EQ(at(640, 512), WHITE);
  EXPECT_NEAR(count_rgb(0, 0, 639, 511, WHITE), 3.14159 * 100 * 50, 300);
}

TEST_F(Plot, BlockMovesClearWhatTheCopyLeavesUncovered) {
  emulate_drawrect(0, 0, 198, 198, true);  // pixels 0-99 of the bottom rows
  emulate_moverect(0, 0, 198, 198, 100, 0, true);  // moved 50 pixels right
  EXPECT_EQ(at(50, 50), 0u);   // uncovered source: cleared
  EXPECT_EQ(at(120, 50), WHITE);
  EXPECT_EQ(at(290, 50), WHITE);
  EXPECT_EQ(at(310, 50), 0u);
  EXPECT_EQ(count_rgb(0, 0, 639, 511, WHITE), 100 * 100);
  emulate_moverect(100, 0, 198, 198, 1000, 600, false);  // a copy keeps the source
  EXPECT_EQ(count_rgb(0, 0, 639, 511, WHITE), 2 * 100 * 100);
  // Copies reaching past the picture are cut at its edge.
  emulate_moverect(100, 0, 198, 198, 1200, 0, false);
  EXPECT_EQ(at(1278, 50), WHITE);
  EXPECT_EQ(count_rgb(600, 412, 639, 511, WHITE), 40 * 100);
}

TEST_F(Plot, DrawingStaysInsideThePictureOfAScaledMode) {
  mode(1);  // a 320-pixel picture in a 640-pixel-wide surface
  uint32 beyond = picture_row(10)[400];
  emulate_drawrect(1000, 0, 2000, 1023, true);
  emulate_gcolnum(3, 0, 1);
  emulate_drawrect(1000, 0, 2000, 1023, true);
  emulate_circle(1279, 512, 400, true);
  emulate_move(0, 0);
  emulate_move(4000, 0);
  emulate_plot(85, 4000, 1000);
  emulate_fill(1270, 500);
  emulate_moverect(1200, 0, 200, 200, 1250, 300, true);
  send({24});
  send16(1000);
  send16(0);
  send16(3000);
  send16(1023);
  send({16});
  for (int x = 320; x < 640; x++) EXPECT_EQ(picture_row(10)[x], beyond) << x;
}

TEST_F(Plot, ClgFillsTheGraphicsWindowWithItsAction) {
  mode(12);
  emulate_gcolnum(0, 1, 3);
  send({24});
  send16(0);
  send16(0);
  send16(99);
  send16(99);
  send({16});
  EXPECT_EQ(value("POINT(50,50)"), 3);
  EXPECT_EQ(value("POINT(150,50)"), 0);
  emulate_gcolnum(3, 1, 1);  // EOR background
  send({16});
  EXPECT_EQ(value("POINT(50,50)"), 2);
}

TEST_F(Plot, PlotDoesNothingInTextOnlyModes) {
  mode(3);
  emulate_move(100, 100);
  emulate_draw(500, 500);
  EXPECT_EQ(gfx.gcursor_x, 0);
  EXPECT_EQ(count_rgb(0, 0, 639, 249, WHITE), 0);
}

TEST_F(Plot, TheGraphicsOriginAndRelativeMoves) {
  emulate_origin(640, 512);
  emulate_plot(69, 0, 0);
  EXPECT_EQ(at(640, 512), WHITE);
  emulate_plot(65, 10, 10);  // relative: from the cursor
  EXPECT_EQ(at(650, 522), WHITE);
  EXPECT_EQ(gfx.gcursor_x, 650);
  EXPECT_EQ(value("VDU(136)"), 640);
}

}  // namespace
