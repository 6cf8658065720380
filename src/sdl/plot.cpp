// PLOT and the graphics statements.
#include "sdl/plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/screen.h"
#include "sdl/colours.h"
#include "sdl/primitives.h"
#include "sdl/refresh.h"
#include "sdl/textcursor.h"
#include "sdl/vdustream.h"

// Points and window edges are held in graphics units with the origin already added, so moving the
// origin later leaves them where they are.
graphics_state gfx;

namespace {

// Modes 3, 6 and 7 have no graphics: PLOT and CLG do nothing there.
bool text_only_mode() {
  return vdu.screenmode == 3 || vdu.screenmode == 6 || vdu.screenmode == 7;
}

// Low byte first: the bytes 0xFE, 0xFF give -2.
int32 signed16(const byte* q) { return static_cast<int16_t>(q[0] | q[1] << 8); }

pixel_point to_pixels(int32 x, int32 y) { return {unit_to_px(x), unit_to_py(y)}; }

// The pen of PLOT colour bits 1 (foreground), 2 (invert), 3 (background).
plot_pen pen_of(int32 colour_bits) {
  // Inverting ignores the current graphics colours and their actions: the mask and action 3 are
  // fixed here.
  if (colour_bits == 2) return {0, colours.colourmask, 0, 3, true};
  const pen_colour& pen = colour_bits == 3 ? colours.gfx_back : colours.gfx_fore;
  int32 action = colour_bits == 3 ? colours.gfx_backaction : colours.gfx_foreaction;
  return {pen.pixel, pen.logical, pen.tint, action, false};
}

// Taken in int64 because two 32-bit coordinates can lie up to 4294967295 apart.
int64 distance(int64 a, int64 b) { return a > b ? a - b : b - a; }

// A double as a 32-bit coordinate, saturating instead of overflowing.
int32 clamp_coordinate(double v) {
  // True only for a NaN, which std::clamp would let through to a cast with no defined result.
  if (!(v == v)) return 0;
  constexpr double low = std::numeric_limits<int32>::min(), high = std::numeric_limits<int32>::max();
  return static_cast<int32>(std::clamp(v, low, high));
}

// Draws the family of PLOT code `code`; returns the rectangle to refresh,
// or an empty one (left > right).
pixel_rect draw_family(int32 code, const plot_pen& pen) {
  // p1 is the point just given, p2 the one before it and p3 the one before that; emulate_plot has
  // already shifted them.
  pixel_point p1 = to_pixels(gfx.gcursor_x, gfx.gcursor_y);
  pixel_point p2 = to_pixels(gfx.gprev_x, gfx.gprev_y);
  pixel_point p3 = to_pixels(gfx.gprev2_x, gfx.gprev2_y);
  pixel_rect whole = {0, 0, screen.mode_xres - 1, screen.mode_yres - 1};
  pixel_rect none = {1, 0, 0, 0};
  // Drops the move and colour bits, so 69 falls in family 64 and 157 in family 152.
  int32 family = code & 0xF8;
  if (family <= 56) {
    draw_line(pen, code, p2, p1);
    return {p2.x, p2.y, p1.x, p1.y};
  }
  switch (family) {
    case 64:
      plot_pixel(pen, p1.x, p1.y);
      return {p1.x, p1.y, p1.x, p1.y};
    case 80:
      fill_triangle(pen, p3, p2, p1);
      return {std::min({p1.x, p2.x, p3.x}), std::min({p1.y, p2.y, p3.y}),
              std::max({p1.x, p2.x, p3.x}), std::max({p1.y, p2.y, p3.y})};
    case 96:
      fill_rect(pen, {p2.x, p2.y, p1.x, p1.y});
      return {p2.x, p2.y, p1.x, p1.y};
    case 112: {
      // The corner opposite p2: with p3 (0,0), p2 (10,0) and p1 (12,5) it is (2,5). The two
      // triangles share the side from p1 to p3.
      pixel_point p4 = {p1.x + p3.x - p2.x, p1.y + p3.y - p2.y};
      fill_triangle(pen, p3, p2, p1);
      fill_triangle(pen, p1, p4, p3);
      return {std::min({p1.x, p2.x, p3.x, p4.x}), std::min({p1.y, p2.y, p3.y, p4.y}),
              std::max({p1.x, p2.x, p3.x, p4.x}), std::max({p1.y, p2.y, p3.y, p4.y})};
    }
    case 128:
      flood_fill(pen, p1);
      return whole;
    case 144:
    case 152: {
      // The circle is centred on p2 and its radius is the horizontal distance alone; y is ignored.
      // Each axis is scaled separately: a radius of 100 units at 2 units a pixel across and 4 up
      // gives 50 by 25 pixels.
      int64 d = distance(gfx.gprev_x, gfx.gcursor_x);
      int64 rx = d / screen.xunits_per_pixel, ry = d / screen.yunits_per_pixel;
      if (family == 144)
        draw_ellipse(pen, p2, rx, ry, 0);
      else
        fill_ellipse(pen, p2, rx, ry, 0);
      // Moves the cursor to the opposite side of the circle: centre 500 and point 400 leave it at
      // 600. p1 was taken earlier, so the drawing is unaffected.
      gfx.gcursor_x = wrap32(int64{gfx.gcursor_x} + 2 * (int64{gfx.gprev_x} - gfx.gcursor_x));
      return {p2.x - rx, p2.y - ry, p2.x + rx, p2.y + ry};
    }
    case 184:
      // p3 and p2 are opposite corners of the source and p1 is the destination. Only code 189
      // moves; the others of the family, such as 190, copy.
      move_block({p3.x, p3.y, p2.x, p2.y}, p1, code == 189, colours.gfx_back.pixel);
      return none;
    case 192:
    case 200: {
      // p3 is the centre, p2 gives the half-width through its x, and p1 gives the height through
      // its y and the shear through its x.
      int64 rx = distance(gfx.gprev_x, gfx.gprev2_x) / screen.xunits_per_pixel;
      int64 ry = distance(gfx.gcursor_y, gfx.gprev2_y) / screen.yunits_per_pixel;
      if (family == 192)
        draw_ellipse(pen, p3, rx, ry, p1.x - p3.x);
      else
        fill_ellipse(pen, p3, rx, ry, p1.x - p3.x);
      return whole;
    }
    default: return none;  // the families without a drawing only move
  }
}

}  // namespace

void reset_graphics_state() { gfx = graphics_state{}; }

void reset_graphics_window() {
  // Origin, cursor and earlier points are reset along with the window, so the edges must be set
  // after this. They are inclusive: 1280 units across give a right edge of 1279.
  gfx = graphics_state{};
  gfx.gwin_right = screen.mode_xunits - 1;
  gfx.gwin_top = screen.mode_yunits - 1;
}

void set_graphics_window(const byte* q) {
  // Eight bytes: left, bottom, right, top, each a signed 16-bit value relative to the origin.
  int64 left = int64{signed16(q)} + gfx.gorigin_x, bottom = int64{signed16(q + 2)} + gfx.gorigin_y;
  int64 right = int64{signed16(q + 4)} + gfx.gorigin_x, top = int64{signed16(q + 6)} + gfx.gorigin_y;
  if (left > right) std::swap(left, right);
  if (bottom > top) std::swap(bottom, top);
  // A window wholly off the screen is ignored and the old one stays in force. One partly off is
  // stored as given, and graphics_limit trims it.
  if (right < 0 || top < 0 || left >= screen.mode_xunits || bottom >= screen.mode_yunits) return;
  gfx.gwin_left = wrap32(left);
  gfx.gwin_bottom = wrap32(bottom);
  gfx.gwin_right = wrap32(right);
  gfx.gwin_top = wrap32(top);
  gfx.gwin_clip = true;
}

void set_graphics_origin(const byte* q) {
  gfx.gorigin_x = signed16(q);
  gfx.gorigin_y = signed16(q + 2);
}

pixel_rect graphics_window_pixels() {
  return {unit_to_px(gfx.gwin_left), unit_to_py(gfx.gwin_top), unit_to_px(gfx.gwin_right),
          unit_to_py(gfx.gwin_bottom)};
}

pixel_rect graphics_limit() {
  pixel_rect limit = {0, 0, screen.mode_xres - 1, screen.mode_yres - 1};
  if (!gfx.gwin_clip) return limit;
  pixel_rect window = graphics_window_pixels();
  // The overlap of window and screen: a window starting 10 pixels left of the screen is limited to
  // column 0.
  limit.left = std::max(limit.left, window.left);
  limit.top = std::max(limit.top, window.top);
  limit.right = std::min(limit.right, window.right);
  limit.bottom = std::min(limit.bottom, window.bottom);
  return limit;
}

void clear_gwindow() {
  if (text_only_mode()) return;
  remove_cursor();
  pixel_rect window = graphics_window_pixels();
  // Clearing uses the background's own plot action as well as its colour.
  plot_pen pen = pen_of(3);
  fill_rect(pen, window);
  refresh_rect(window.left, window.top, window.right, window.bottom);
  restore_cursor();
  flip_window();
}

void emulate_plot(int32 code, int32 x, int32 y) {
  if (text_only_mode()) return;
  // The shift happens even for a plain move, which is how a triangle or block copy gets its
  // earlier corners. The oldest point must be overwritten first, or two of the three would become
  // equal.
  gfx.gprev2_x = gfx.gprev_x;
  gfx.gprev2_y = gfx.gprev_y;
  gfx.gprev_x = gfx.gcursor_x;
  gfx.gprev_y = gfx.gcursor_y;
  // Bit 2 makes the point absolute, so the origin is added; a relative one starts from the cursor,
  // which already includes it.
  if (code & 4) {
    gfx.gcursor_x = wrap32(int64{x} + gfx.gorigin_x);
    gfx.gcursor_y = wrap32(int64{y} + gfx.gorigin_y);
  } else {
    gfx.gcursor_x = wrap32(int64{gfx.gcursor_x} + x);
    gfx.gcursor_y = wrap32(int64{gfx.gcursor_y} + y);
  }
  int32 colour_bits = code & 3;
  // A move ends here, before the text cursor is touched; drawing below takes that cursor off the
  // screen first and puts it back afterwards.
  if (colour_bits == 0) return;
  remove_cursor();
  pixel_rect changed = draw_family(code & 0xFF, pen_of(colour_bits));
  if (changed.left <= changed.right) refresh_rect(changed.left, changed.top, changed.right, changed.bottom);
  restore_cursor();
}

// These codes are a family plus 4 for absolute and 1 for the foreground pen: 69 is 64 + 5, 129 is
// 128 + 1.
void emulate_move(int32 x, int32 y) { emulate_plot(4, x, y); }
void emulate_moveby(int32 x, int32 y) { emulate_plot(0, x, y); }
void emulate_draw(int32 x, int32 y) { emulate_plot(5, x, y); }
void emulate_drawby(int32 x, int32 y) { emulate_plot(1, x, y); }
void emulate_point(int32 x, int32 y) { emulate_plot(69, x, y); }
void emulate_pointby(int32 x, int32 y) { emulate_plot(65, x, y); }
void emulate_fill(int32 x, int32 y) { emulate_plot(133, x, y); }
void emulate_fillby(int32 x, int32 y) { emulate_plot(129, x, y); }

void emulate_line(int32 x1, int32 y1, int32 x2, int32 y2) {
  emulate_plot(4, x1, y1);
  emulate_plot(5, x2, y2);
}

void emulate_circle(int32 x, int32 y, int32 radius, bool isfilled) {
  emulate_plot(4, x, y);
  // The rim point is given on the left because the circle code reflects it, leaving the cursor at
  // x + radius.
  emulate_plot(isfilled ? 157 : 149, wrap32(int64{x} - radius), y);
}

void emulate_drawrect(int32 x, int32 y, int32 width, int32 height, bool isfilled) {
  emulate_plot(4, x, y);
  if (isfilled) {
    emulate_plot(97, width, height);
    return;
  }
  // Four relative lines, the last ending on the starting corner. Negating in int64 avoids overflow
  // for the lowest int32.
  emulate_plot(1, width, 0);
  emulate_plot(1, 0, height);
  emulate_plot(1, wrap32(-int64{width}), 0);
  emulate_plot(1, 0, wrap32(-int64{height}));
}

void emulate_moverect(int32 x1, int32 y1, int32 width, int32 height, int32 x2, int32 y2,
                      bool ismove) {
  emulate_plot(4, x1, y1);
  // The opposite corner is relative to the first. Both final codes have colour bits set, since
  // without them emulate_plot would return before reaching the block move.
  emulate_plot(0, width, height);
  emulate_plot(ismove ? 189 : 190, x2, y2);
}

// ELLIPSE: the semi-axes are turned by `angle` into the ellipse's height
// h above its centre, its half-width l on the centre row and the shear d
// of its top.  An ellipse that projects to no height draws nothing.
void emulate_ellipse(int32 x, int32 y, int32 majorlen, int32 minorlen, double angle,
                     bool isfilled) {
  // With semi-axes 100 and 50 at angle 0, h is 50, l is 100 and d is 0; at 45 degrees they are 79,
  // 63 and 47.
  double c = std::cos(angle), s = std::sin(angle);
  double major = majorlen, minor = minorlen;
  double h = std::trunc(std::sqrt((minor * c) * (minor * c) + (major * s) * (major * s)));
  // Written as a negation so that a NaN is refused too; it also keeps the division below from
  // dividing by zero.
  if (!(h >= 1)) return;
  int64 l = int64{majorlen} * minorlen / static_cast<int64>(h);
  double d = std::trunc(c * s * (major * major - minor * minor) / h);
  // The order matters: centre, right-hand point of the centre row, then sheared top become p3, p2
  // and p1 in draw_family.
  emulate_plot(4, x, y);
  emulate_plot(4, wrap32(x + l), y);
  emulate_plot(isfilled ? 205 : 197, clamp_coordinate(x + d), clamp_coordinate(y + h));
}

void emulate_origin(int32 x, int32 y) {
  // Sent as the VDU 29 sequence, low bytes first, the layout set_graphics_origin reads. Only 16
  // bits of each coordinate survive: 70000 arrives as 4464.
  emulate_vdu(29);
  emulate_vdu(x & 0xFF);
  emulate_vdu((x >> 8) & 0xFF);
  emulate_vdu(y & 0xFF);
  emulate_vdu((y >> 8) & 0xFF);
}
