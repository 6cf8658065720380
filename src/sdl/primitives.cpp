// The drawing primitives.
#include "sdl/primitives.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "sdl/colours.h"
#include "sdl/plot.h"
#include "sdl/refresh.h"

namespace {

// Products of two pixel distances (each up to 2^33 in size, from 32-bit
// graphics units) need more than 64 bits.
__extension__ typedef __int128 wide;

// Rows beyond this are never traced by triangle fills.
constexpr int64 TRIANGLE_ROWS = 16384;

// Ellipses with a semi-axis above this many pixels (hundreds of screens
// across) are drawn row by row instead of by the midpoint walk, whose
// sums would no longer fit in 64 bits and whose walk would be long.
constexpr int64 MIDPOINT_LIMIT = int64{1} << 20;

// Half-widths are exact in 128 bits for semi-axes up to this many pixels;
// beyond it (a disc of more than a billion pixels across) they come from
// floating point.
constexpr int64 EXACT_LIMIT = int64{1} << 30;

// Writes the pen into one pixel: its value, or for the GCOL actions the
// pixel's stored colour number combined with the pen's.  Every drawing
// loop calls it per pixel, so the plain store comes first.
void apply_pen(uint32& pixel, const plot_pen& pen) {
  if (pen.action == 0 && !pen.invert) {
    pixel = pen.pixel;
    return;
  }
  int32 mask = colours.colourmask;
  int32 existing = pixel_colour_number(pixel);
  int32 operand = pen.invert ? mask : pen.number;
  int32 result;
  switch (pen.invert ? 3 : pen.action) {
    case 1: result = existing | operand; break;
    case 2: result = existing & operand; break;
    case 3: result = existing ^ operand; break;
    case 4: result = existing ^ mask; break;
    default: result = operand; break;
  }
  pixel = colour_number_pixel(result & mask, pen.tint);
}

bool inside_graphics_window(int64 x, int64 y) {
  int64 ux = x * screen.xunits_per_pixel;
  int64 uy = int64{screen.mode_yunits} - screen.yunits_per_pixel - y * screen.yunits_per_pixel;
  return ux >= gfx.gwin_left && ux <= gfx.gwin_right && uy >= gfx.gwin_bottom && uy <= gfx.gwin_top;
}

// A line walked as Bresenham's algorithm steps it: from its end with the
// smaller x, point i lies i steps along the major axis, and the minor axis
// has moved by i x dmin / dmaj rounded half up.
struct line_walk {
  pixel_point start, end;
  bool xmajor;      // steps go across (else down or up)
  int64 dmaj, dmin; // lengths along the major and minor axes
  int64 ystep;      // +1 or -1: the direction of y
  int64 steps() const { return dmaj; }

  line_walk(pixel_point from, pixel_point to) {
    if (to.x < from.x) std::swap(from, to);
    start = from;
    end = to;
    int64 dx = to.x - from.x, dy = to.y - from.y;
    ystep = dy < 0 ? -1 : 1;
    dy = dy < 0 ? -dy : dy;
    xmajor = dx >= dy;
    dmaj = xmajor ? dx : dy;
    dmin = xmajor ? dy : dx;
  }

  int64 minor_at(int64 i) const {
    if (dmaj == 0) return 0;
    return static_cast<int64>((wide{2} * i * dmin + dmaj) / (wide{2} * dmaj));
  }

  pixel_point at(int64 i) const {
    if (xmajor) return {start.x + i, start.y + ystep * minor_at(i)};
    return {start.x + minor_at(i), start.y + ystep * i};
  }

  // The steps whose major coordinate lies in lo..hi (a picture's range),
  // within 0..last.
  void steps_within(int64 lo, int64 hi, int64 last, int64& first, int64& final) const {
    int64 origin = xmajor ? start.x : start.y, sign = xmajor ? 1 : ystep;
    int64 a = (lo - origin) * sign, b = (hi - origin) * sign;
    first = std::max<int64>(std::min(a, b), 0);
    final = std::min<int64>(std::max(a, b), last);
  }
};

wide wide_floor_div(wide a, wide b) {  // b > 0
  wide q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

wide ceil_div(wide a, wide b) { return -wide_floor_div(-a, b); }

// The x extent of a walk's points on row y; false when it has none there.
bool extent_on_row(const line_walk& w, int64 y, int64& lo, int64& hi) {
  int64 k = (y - w.start.y) * w.ystep;  // steps along y from the start
  if (!w.xmajor) {
    if (k < 0 || k > w.dmaj) return false;
    lo = hi = w.at(k).x;
    return true;
  }
  if (w.dmin == 0) {
    if (k != 0) return false;
    lo = w.start.x;
    hi = w.end.x;
    return true;
  }
  if (k < 0 || k > w.dmin) return false;
  wide first = ceil_div((wide{2} * k - 1) * w.dmaj, wide{2} * w.dmin);
  wide last = ceil_div((wide{2} * k + 1) * w.dmaj, wide{2} * w.dmin) - 1;
  first = std::max<wide>(first, 0);
  last = std::min<wide>(last, w.dmaj);
  if (first > last) return false;
  lo = w.start.x + static_cast<int64>(first);
  hi = w.start.x + static_cast<int64>(last);
  return true;
}

// The largest t >= 0 with v^2 rx^2 + t^2 ry^2 < rx^2 ry^2, or 0 when there
// is none: the half-width of an ellipse v rows from its centre.
int64 half_width(int64 rx, int64 ry, int64 v) {
  if (ry <= 0 || v >= ry) return 0;
  if (rx > EXACT_LIMIT || ry > EXACT_LIMIT) {
    long double f = static_cast<long double>(v) / ry;
    long double t = std::floor(rx * std::sqrt(1.0L - f * f));
    return static_cast<int64>(t);
  }
  wide limit = wide{rx} * rx * (wide{ry} * ry - wide{v} * v);  // t^2 ry^2 < limit
  wide ry2 = wide{ry} * ry;
  int64 t = static_cast<int64>(std::sqrt(static_cast<long double>(limit) / static_cast<long double>(ry2)));
  while (t > 0 && wide{t} * t * ry2 >= limit) t--;
  while (wide{t + 1} * (t + 1) * ry2 < limit) t++;
  return wide{t} * t * ry2 < limit ? t : 0;
}

// The sideways shift of the rows v above (or below) an ellipse's centre.
int64 shear_shift(int64 shear, int64 v, int64 ry) {
  if (ry == 0) return 0;
  return static_cast<int64>(wide{shear} * v / ry);
}

void plot_on_surface(const plot_pen& pen, int64 x, int64 y) {
  if (in_picture(x, y)) plot_pixel(pen, x, y);
}

// The four symmetric points of an ellipse at offsets (x, y), each once.
void plot_quad(const plot_pen& pen, pixel_point c, int64 shift, int64 x, int64 y) {
  for (int64 sx : {x, -x}) {
    plot_on_surface(pen, c.x + shift + sx, c.y - y);
    if (y != 0) plot_on_surface(pen, c.x - shift + sx, c.y + y);
    if (x == 0) break;
  }
}

// The midpoint walk of an ellipse outline in two parts: from the top while
// the slope is shallow, then from the side.  All sums fit in 64 bits for
// semi-axes up to MIDPOINT_LIMIT.
void midpoint_ellipse(const plot_pen& pen, pixel_point c, int64 rx, int64 ry, int64 shear) {
  int64 rx2 = rx * rx, ry2 = ry * ry;
  int64 x = 0, y = ry;
  int64 d = rx2 / 4 + ry2 - rx2 * ry;
  int64 e = (9 * rx2) / 4 + ry2 - 3 * rx2 * ry;
  while (e < 0) {
    plot_quad(pen, c, shear_shift(shear, y, ry), x, y);
    int64 k = ry2 * (2 * x + 3);
    if (d < 0) {
      d += k;
      e += k;
    } else {
      int64 w = k - 2 * rx2 * (y - 1);
      d += w;
      e += 2 * rx2 + w;
      y -= 1;
    }
    x += 1;
  }
  x = rx;
  d = ry2 / 4 + rx2 - ry2 * rx;
  for (int64 y2 = 0; y2 <= y; y2++) {
    plot_quad(pen, c, shear_shift(shear, y2, ry), x, y2);
    int64 k = rx2 * (2 * y2 + 3);
    if (d < 0) {
      d += k;
    } else {
      d += k - (2 * x - 2) * ry2;
      x -= 1;
    }
  }
}

// A huge ellipse's outline, over the picture's rows only: on each row the
// run from just outside the next row's half-width to its own, so that the
// outline stays joined; the top and bottom rows are whole spans.
void rowwise_ellipse(const plot_pen& pen, pixel_point c, int64 rx, int64 ry, int64 shear) {
  for (int64 y = 0; y < screen.mode_yres; y++) {
    int64 v = y < c.y ? c.y - y : y - c.y;
    if (v > ry) continue;
    int64 t = v == 0 ? rx : half_width(rx, ry, v);
    int64 shift = shear_shift(shear, v, ry) * (y < c.y ? 1 : -1);
    int64 inner = v == ry ? 0 : std::min(t, half_width(rx, ry, v + 1) + 1);
    if (inner == 0) {
      plot_hline(pen, c.x + shift - t, c.x + shift + t, y);
      continue;
    }
    plot_hline(pen, c.x + shift + inner, c.x + shift + t, y);
    plot_hline(pen, c.x + shift - t, c.x + shift - inner, y);
  }
}

}  // namespace

void plot_pixel(const plot_pen& pen, int64 x, int64 y) {
  if (!in_picture(x, y)) return;
  if (gfx.gwin_clip && !inside_graphics_window(x, y)) return;
  apply_pen(picture_row(static_cast<int32>(y))[x], pen);
}

void draw_line(const plot_pen& pen, int32 code, pixel_point from, pixel_point to) {
  line_walk w(from, to);
  bool skip_first = (code & 0x20) != 0, dotted = (code & 0x10) != 0;
  int64 lo = 0, hi = (w.xmajor ? screen.mode_xres : screen.mode_yres) - 1;
  int64 first, final;
  w.steps_within(lo, hi, w.steps() - 1, first, final);
  for (int64 i = first; i <= final; i++) {
    bool shown = dotted ? ((i & 1) == 0) != skip_first : !(i == 0 && skip_first);
    if (!shown) continue;
    pixel_point p = w.at(i);
    plot_on_surface(pen, p.x, p.y);
  }
  if ((code & 0x08) == 0) plot_on_surface(pen, w.end.x, w.end.y);
}

void plot_hline(const plot_pen& pen, int64 x1, int64 x2, int64 y) {
  if (y < 0 || y >= screen.mode_yres) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max<int64>(x1, 0);
  x2 = std::min<int64>(x2, screen.mode_xres - 1);
  for (int64 x = x1; x <= x2; x++) plot_pixel(pen, x, y);
}

void fill_triangle(const plot_pen& pen, pixel_point a, pixel_point b, pixel_point c) {
  const line_walk edges[3] = {line_walk(a, b), line_walk(b, c), line_walk(c, a)};
  int64 top = std::max<int64>(std::min({a.y, b.y, c.y}), 0);
  int64 bottom = std::min<int64>({std::max({a.y, b.y, c.y}), screen.mode_yres - 1, TRIANGLE_ROWS - 1});
  for (int64 y = top; y <= bottom; y++) {
    bool any = false;
    int64 left = 0, right = 0;
    for (const line_walk& edge : edges) {
      int64 lo, hi;
      if (!extent_on_row(edge, y, lo, hi)) continue;
      left = any ? std::min(left, lo) : lo;
      right = any ? std::max(right, hi) : hi;
      any = true;
    }
    if (any) plot_hline(pen, left, right, y);
  }
}

void fill_rect(const plot_pen& pen, pixel_rect r) {
  if (pen.action == 0 && !pen.invert) {
    fill_picture(r, pen.pixel);
    return;
  }
  if (!clip_to_picture(r)) return;
  for (int64 y = r.top; y <= r.bottom; y++) {
    uint32* row = picture_row(static_cast<int32>(y));
    for (int64 x = r.left; x <= r.right; x++) apply_pen(row[x], pen);
  }
}

void flood_fill(const plot_pen& pen, pixel_point start) {
  pixel_rect window = graphics_window_pixels();
  if (start.x < window.left || start.x > window.right || start.y < window.top ||
      start.y > window.bottom || !in_picture(start.x, start.y))
    return;
  uint32 target = colours.gfx_back.pixel;
  if (picture_row(static_cast<int32>(start.y))[start.x] != target) return;
  // A queue of our own, not recursion: a fill may cover the whole picture.
  pixel_rect limit = graphics_limit();
  int64 width = limit.right - limit.left + 1, height = limit.bottom - limit.top + 1;
  std::vector<bool> seen(static_cast<size_t>(width * height), false);
  std::vector<pixel_point> pending;
  auto visit = [&](int64 x, int64 y) {
    if (x < limit.left || x > limit.right || y < limit.top || y > limit.bottom) return;
    size_t at = static_cast<size_t>((y - limit.top) * width + (x - limit.left));
    if (seen[at] || picture_row(static_cast<int32>(y))[x] != target) return;
    seen[at] = true;
    pending.push_back({x, y});
  };
  visit(start.x, start.y);
  while (!pending.empty()) {
    pixel_point p = pending.back();
    pending.pop_back();
    plot_pixel(pen, p.x, p.y);
    visit(p.x - 1, p.y);
    visit(p.x + 1, p.y);
    visit(p.x, p.y - 1);
    visit(p.x, p.y + 1);
  }
}

void draw_ellipse(const plot_pen& pen, pixel_point c, int64 rx, int64 ry, int64 shear) {
  if (rx > MIDPOINT_LIMIT || ry > MIDPOINT_LIMIT)
    rowwise_ellipse(pen, c, rx, ry, shear);
  else
    midpoint_ellipse(pen, c, rx, ry, shear);
}

void fill_ellipse(const plot_pen& pen, pixel_point c, int64 rx, int64 ry, int64 shear) {
  // Only the picture's rows are visited: a row v above the centre has the
  // span cx + shift - t .. cx + shift + t, the row v below it the span
  // mirrored about the centre.
  for (int64 y = 0; y < screen.mode_yres; y++) {
    if (y == c.y) {
      plot_hline(pen, c.x - rx, c.x + rx, y);
      continue;
    }
    int64 v = y < c.y ? c.y - y : y - c.y;
    if (v > ry) continue;
    int64 t = half_width(rx, ry, v);
    int64 shift = shear_shift(shear, v, ry) * (y < c.y ? 1 : -1);
    plot_hline(pen, c.x + shift - t, c.x + shift + t, y);
  }
}

void move_block(pixel_rect from, pixel_point to, bool clear, uint32 blank) {
  if (from.left > from.right) std::swap(from.left, from.right);
  if (from.top > from.bottom) std::swap(from.top, from.bottom);
  int64 dx = to.x - from.left, dy = to.y - from.bottom;
  pixel_rect dest = {from.left + dx, from.top + dy, from.right + dx, from.bottom + dy};
  // The part of the source whose pixels and destinations both lie in the
  // picture is copied, through the scratch surface since the two may
  // overlap.
  pixel_rect part = from;
  bool copied = clip_to_picture(part);
  if (copied) {
    pixel_rect moved = {part.left + dx, part.top + dy, part.right + dx, part.bottom + dy};
    copied = clip_to_picture(moved);
    part = {moved.left - dx, moved.top - dy, moved.right - dx, moved.bottom - dy};
  }
  if (copied) {
    size_t bytes = static_cast<size_t>(part.right - part.left + 1) * sizeof(uint32);
    for (int64 y = part.top; y <= part.bottom; y++)
      std::memcpy(surface_row(screen.scratch, static_cast<int32>(y)) + part.left,
                  picture_row(static_cast<int32>(y)) + part.left, bytes);
    for (int64 y = part.top; y <= part.bottom; y++)
      std::memcpy(picture_row(static_cast<int32>(y + dy)) + part.left + dx,
                  surface_row(screen.scratch, static_cast<int32>(y)) + part.left, bytes);
    refresh_rect(part.left + dx, part.top + dy, part.right + dx, part.bottom + dy);
  }
  if (!clear) return;
  // What the destination does not cover of the source: on each row of the
  // source, the parts left and right of the destination, or all of it.
  int64 top = std::max<int64>(from.top, 0), bottom = std::min<int64>(from.bottom, screen.mode_yres - 1);
  for (int64 y = top; y <= bottom; y++) {
    if (y < dest.top || y > dest.bottom) {
      fill_picture({from.left, y, from.right, y}, blank);
      continue;
    }
    if (from.left < dest.left)
      fill_picture({from.left, y, std::min(from.right, dest.left - 1), y}, blank);
    if (from.right > dest.right)
      fill_picture({std::max(from.left, dest.right + 1), y, from.right, y}, blank);
  }
  refresh_rect(from.left, from.top, from.right, from.bottom);
}
