// What the screen, graphics and colour statements ask of the screen driver:
// this test links a driver of its own that records each call with its
// arguments, in place of the real drivers (which show or refuse them).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "host/screen.h"
#include "run_fixture.h"

namespace {

// Checks which driver calls each BASIC statement makes, without drawing anything. The emulate_
// functions stand in for the screen driver and append their name and arguments as text to the
// shared list calls. ScreenCalls::calls_of empties that list, runs one line and joins what was
// recorded; check compares the result with the expected string. The order and spelling of the
// recorded calls are therefore part of each test.
std::vector<std::string> calls;  // the driver calls, "name(arguments)"
vdu_state vdu;

// Every argument becomes a long long, so a bool shows as 0 or 1 and a fraction would be cut off.
// The comma is empty before the first value: record("tab", 3, 4) gives "tab(3,4)", and a call
// without arguments gives "off()".
template <typename... Args>
void record(const char* name, Args... args) {
  std::string text = name;
  text += "(";
  const char* comma = "";
  for (long long value : std::initializer_list<long long>{static_cast<long long>(args)...}) {
    text += comma + std::to_string(value);
    comma = ",";
  }
  calls.push_back(text + ")");
}

}  // namespace

// ---------------------------------------------------------------------------
// The recording driver
// ---------------------------------------------------------------------------
bool init_screen() {
  // Drops a half-collected code, which would otherwise swallow the first bytes of the next line
  // tested.
  vdu_reset(vdu);
  return true;
}
// These calls leave no trace in the list, so the expected strings never mention them.
void end_screen() {}
void set_cursor(int32) {}
void find_cursor() {}
void set_wintitle(const char*) {}
void echo_off() {}
void echo_on() {}

// Whole VDU codes are recorded as one call; characters are not.
void emulate_vdu(int32 charvalue) {
  // Characters and bytes still waiting for parameters end here; only the byte that completes a
  // code records it.
  if (vdu_accept(vdu, charvalue, [] {}) != vdu_take::command) return;
  std::string text = "vdu(" + std::to_string(vdu.vducmd);
  // The mask keeps the index within 32 entries, but it would turn 127 into 31 and list that code's
  // parameters, so DEL is excluded and recorded as plain "vdu(127)".
  for (int n = 0; n < vdubytes[vdu.vducmd & 31] && vdu.vducmd != 127; n++)
    text += "," + std::to_string(vdu.vduqueue[n]);
  calls.push_back(text + ")");
}

void emulate_tab(int32 x, int32 y) { record("tab", x, y); }
void emulate_off() { record("off"); }
void emulate_on() { record("on"); }
void emulate_tint(int32 which, int32 tint) { record("tint", which, tint); }
void emulate_colourtint(int32 colour, int32 tint) { record("colourtint", colour, tint); }
void emulate_mapcolour(int32 colour, int32 physcolour) { record("mapcolour", colour, physcolour); }
void emulate_defcolour(int32 colour, int32 red, int32 green, int32 blue) {
  record("defcolour", colour, red, green, blue);
}
void emulate_setcolnum(int32 background, int32 colnum) { record("setcolnum", background, colnum); }
void emulate_setcolour(int32 background, int32 red, int32 green, int32 blue) {
  record("setcolour", background, red, green, blue);
}
void emulate_mode(int32 mode) { record("mode", mode); }
void emulate_newmode(int32 xres, int32 yres, int32 bpp, int32 rate) {
  record("newmode", xres, yres, bpp, rate);
}
void emulate_modestr(int32 xres, int32 yres, int32 colours, int32 greys, int32 xeig,
                     int32 yeig, int32 rate) {
  record("modestr", xres, yres, colours, greys, xeig, yeig, rate);
}
// Functions that return a value answer 0 and are not recorded.
int32 emulate_vdufn(int32) { return 0; }
int32 emulate_colourfn(int32, int32, int32) { return 0; }
int32 emulate_pos() { return 0; }
int32 emulate_vpos() { return 0; }
int32 emulate_modefn() { return 0; }
void emulate_wait() { record("wait"); }

void emulate_plot(int32 code, int32 x, int32 y) { record("plot", code, x, y); }
void emulate_move(int32 x, int32 y) { record("move", x, y); }
void emulate_moveby(int32 x, int32 y) { record("moveby", x, y); }
void emulate_draw(int32 x, int32 y) { record("draw", x, y); }
void emulate_drawby(int32 x, int32 y) { record("drawby", x, y); }
void emulate_point(int32 x, int32 y) { record("point", x, y); }
void emulate_pointby(int32 x, int32 y) { record("pointby", x, y); }
void emulate_fill(int32 x, int32 y) { record("fill", x, y); }
void emulate_fillby(int32 x, int32 y) { record("fillby", x, y); }
void emulate_origin(int32 x, int32 y) { record("origin", x, y); }
void emulate_line(int32 x1, int32 y1, int32 x2, int32 y2) { record("line", x1, y1, x2, y2); }
void emulate_circle(int32 x, int32 y, int32 radius, bool isfilled) {
  record("circle", x, y, radius, isfilled);
}
// The angle is recorded in hundredths, to show its fraction.
void emulate_ellipse(int32 x, int32 y, int32 majorlen, int32 minorlen, double angle,
                     bool isfilled) {
  // record would cut the angle to a whole number, so it is scaled first: 0.5 shows as 50 and 2 as
  // 200.
  record("ellipse", x, y, majorlen, minorlen, static_cast<long long>(angle * 100), isfilled);
}
void emulate_drawrect(int32 x1, int32 y1, int32 width, int32 height, bool isfilled) {
  record("drawrect", x1, y1, width, height, isfilled);
}
void emulate_moverect(int32 x1, int32 y1, int32 width, int32 height, int32 x2, int32 y2,
                      bool ismove) {
  record("moverect", x1, y1, width, height, x2, y2, ismove);
}
void emulate_gcol(int32 action, int32 colour, int32 tint) { record("gcol", action, colour, tint); }
void emulate_gcolrgb(int32 action, int32 background, int32 red, int32 green, int32 blue) {
  record("gcolrgb", action, background, red, green, blue);
}
void emulate_gcolnum(int32 action, int32 background, int32 colnum) {
  record("gcolnum", action, background, colnum);
}
int32 emulate_pointfn(int32, int32) { return 0; }
int32 emulate_tintfn(int32, int32) { return 0; }
void emulate_pointto(int32 x, int32 y) { record("pointto", x, y); }

// ---------------------------------------------------------------------------
// The statements' calls
// ---------------------------------------------------------------------------
namespace {

class ScreenCalls : public RunTest {
 public:
  // The calls one immediate line makes, joined by spaces, up to the report
  // of an error (which starts with VDU 6 and VDU 4).
  std::string calls_of(const std::string& line) {
    init_screen();
    // The list outlives each line, so it is emptied just before the run; otherwise earlier calls
    // would appear in this result.
    calls.clear();
    immediate(line);
    std::string joined;
    for (size_t n = 0; n < calls.size(); n++) {
      // Both codes must stand next to each other, so a VDU 6 sent by the line itself is kept
      // unless VDU 4 follows at once. Calls made before an error stay in the result.
      if (calls[n] == "vdu(6)" && n + 1 < calls.size() && calls[n + 1] == "vdu(4)") break;
      joined += (joined.empty() ? "" : " ") + calls[n];
    }
    return joined;
  }
};

// One line of BASIC and the calls expected from it, joined by single spaces; an empty string means
// that none was recorded.
struct call_case {
  const char* line;
  const char* calls;
};

void check(ScreenCalls& test, std::initializer_list<call_case> cases) {
  // EXPECT_EQ lets the remaining cases run after a mismatch, and the message names the line that
  // failed.
  for (const call_case& c : cases) EXPECT_EQ(test.calls_of(c.line), c.calls) << c.line;
}

// The number of values picks the call: one is sent as VDU 17, two map a colour, three set the text
// colour by red, green and blue, and four define a colour. OF and ON make separate calls, in that
// order, whose first argument is 0 for the foreground and 1 for the background. A fraction is cut
// off, so 2.9 becomes 2.
TEST_F(ScreenCalls, ColourByItsValueCount) {
  check(*this, {
      {"COLOUR 5", "vdu(17,5)"},
      {"COLOUR 1,2", "mapcolour(1,2)"},
      {"COLOUR 1,2,3", "setcolour(0,1,2,3)"},
      {"COLOUR 1,2,3,4", "defcolour(1,2,3,4)"},
      {"COLOUR 129 TINT 2", "colourtint(129,2)"},
      {"COLOUR OF 1 ON 2", "setcolnum(0,1) setcolnum(1,2)"},
      {"COLOUR OF 1,2,3 ON 4,5,6", "setcolour(0,1,2,3) setcolour(1,4,5,6)"},
      {"COLOUR ON 4", "setcolnum(1,4)"},
      {"COLOUR OF 7", "setcolnum(0,7)"},
      {"COLOUR 2.9", "vdu(17,2)"},
  });
}

// Without an action the call gets 0, so one value or three are colour only, while two or four
// start with the action. A missing TINT is passed as 0 and a given one unchanged, such as 64. OF
// and ON each carry an action of their own: 4 and 5 in the last case.
TEST_F(ScreenCalls, GcolByItsValueCount) {
  check(*this, {
      {"GCOL 3", "gcol(0,3,0)"},
      {"GCOL 3 TINT 2", "gcol(0,3,2)"},
      {"GCOL 3,1", "gcol(3,1,0)"},
      {"GCOL 3,1 TINT 64", "gcol(3,1,64)"},
      {"GCOL 1,2,3", "gcolrgb(0,0,1,2,3)"},
      {"GCOL 4,1,2,3", "gcolrgb(4,0,1,2,3)"},
      {"GCOL OF 1 ON 2", "gcolnum(0,0,1) gcolnum(0,1,2)"},
      {"GCOL OF 3,1", "gcolnum(3,0,1)"},
      {"GCOL ON 1,2,3", "gcolrgb(0,1,1,2,3)"},
      {"GCOL OF 4,1,2,3 ON 5,6,7,8", "gcolrgb(4,0,1,2,3) gcolrgb(5,1,6,7,8)"},
  });
}

// The last argument of a shape shows FILL as 1 or 0. A RECTANGLE with one size uses it for both
// sides, so 10,10,50 records 50,50. With TO it becomes moverect, where FILL chooses a move (1)
// over a copy (0).
TEST_F(ScreenCalls, PointsLinesAndShapes) {
  check(*this, {
      {"MOVE 1,2", "move(1,2)"},          {"MOVE BY 1,2", "moveby(1,2)"},
      {"DRAW 1,2", "draw(1,2)"},          {"DRAW BY -1,-2", "drawby(-1,-2)"},
      {"POINT 1,2", "point(1,2)"},        {"POINT BY 1,2", "pointby(1,2)"},
      {"POINT TO 1,2", "pointto(1,2)"},   {"FILL 1,2", "fill(1,2)"},
      {"FILL BY 1,2", "fillby(1,2)"},
      {"ORIGIN 640,512", "origin(640,512)"},
      {"PLOT 85,1,2", "plot(85,1,2)"},
      {"LINE 1,2,3,4", "line(1,2,3,4)"},
      {"CIRCLE 1,2,3", "circle(1,2,3,0)"},
      {"CIRCLE FILL 1,2,3", "circle(1,2,3,1)"},
      {"ELLIPSE 1,2,3,4", "ellipse(1,2,3,4,0,0)"},
      {"ELLIPSE FILL 1,2,3,4,0.5", "ellipse(1,2,3,4,50,1)"},
      {"ELLIPSE 1,2,3,4,2", "ellipse(1,2,3,4,200,0)"},
      {"RECTANGLE 10,10,50", "drawrect(10,10,50,50,0)"},
      {"RECTANGLE FILL 1,2,3,4", "drawrect(1,2,3,4,1)"},
      {"RECTANGLE 1,2,3 TO 4,5", "moverect(1,2,3,3,4,5,0)"},
      {"RECTANGLE FILL 1,2,3,4 TO 5,6", "moverect(1,2,3,4,5,6,1)"},
      {"CLG", "vdu(16)"},
  });
}

TEST_F(ScreenCalls, TextAndModes) {
  // A semicolon sends two bytes, so the first VDU 23 line supplies 1 and eight zeros, exactly its
  // nine parameters. The bar sends nine zeros: two complete VDU 31 and the other seven are
  // recorded as VDU 0. In MODE, 6 bits per pixel and rate -1 fill in for missing numbers; in a
  // mode string both scale factors default to 1, letter case does not matter, and K and M multiply
  // by 1024 and 1048576, so C32K is 32768.
  check(*this, {
      {"CLS", "vdu(12)"},
      {"OFF: ON", "off() on()"},
      {"TINT 2,3", "tint(2,3)"},
      {"WAIT", "wait()"},
      {"VDU 23,1,0;0;0;0;", "vdu(23,1,0,0,0,0,0,0,0,0)"},
      {"VDU 31|", "vdu(31,0,0) vdu(0) vdu(0) vdu(0) vdu(0) vdu(0) vdu(0) vdu(0)"},
      {"MODE 7", "mode(7)"},
      {"MODE 640,480", "newmode(640,480,6,-1)"},
      {"MODE 640,480,8,60", "newmode(640,480,8,60)"},
      {"MODE \"7\"", "mode(7)"},
      {"MODE \"X640 Y480 C256\"", "modestr(640,480,256,0,1,1,-1)"},
      {"MODE \"x800,y600,g16 ex2 ey3 f70\"", "modestr(800,600,0,16,2,3,70)"},
      {"MODE \"X640 Y256 C32K\"", "modestr(640,256,32768,0,1,1,-1)"},
      {"MODE \"X640 Y256 C16M F-1\"", "modestr(640,256,16777216,0,1,1,-1)"},
      {"MODE \"\"", ""},
  });
}

// An error in any operand comes before the call.
TEST_F(ScreenCalls, AnOperandErrorMeansNoCall) {
  // These expect no call at all, not just no call for the bad part: in COLOUR OF 1 ON 2,3 the
  // valid OF half must not be recorded either. MODE 7 8 and CIRCLE 1,2,3,4 show that the end of
  // the statement is checked before the driver is called.
  check(*this, {
      {"GCOL 1,2,\"a\"", ""},
      {"RECTANGLE 1,2,3 TO 4", ""},
      {"ELLIPSE 1,2,3,4,\"x\"", ""},
      {"COLOUR OF 1 ON 2,3", ""},
      {"MODE \"X640 G16 C16\"", ""},
      {"MODE 7 8", ""},
      {"CIRCLE 1,2,3,4", ""},
      {"LINE 1,2,3", ""},
  });
}

}  // namespace
