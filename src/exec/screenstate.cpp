// Screen, graphics, mouse and sound statements.  Operands are integers
// (floating-point values through TOINT, strings error 62); a required ','
// that is missing is error 39, and every statement checks that it has
// ended before it makes its call, so that an error in a later operand
// means no call at all.
#include "exec/screenstate.h"

#include <array>
#include <cstring>
#include <iterator>

#include "core/errors.h"
#include "core/lvalue.h"
#include "core/miscprocs.h"
#include "core/stack.h"
#include "core/strings.h"
#include "exec/evaluate.h"
#include "exec/operands.h"
#include "exec/statement.h"
#include "host/mos.h"
#include "host/mouse.h"
#include "host/screen.h"

namespace {

// Steps over `token` when it comes next.
bool take(byte token) {
  if (*cur() != token) return false;
  cur()++;
  return true;
}

void expect_comma() {
  if (!take(',')) error(err::COMISS);
}

int32 comma_integer() {
  expect_comma();
  return eval_integer();
}

// `count` integers separated by ',' into `values`; the first one needs no
// ',' before it.
void read_integers(int32* values, int count) {
  values[0] = eval_integer();
  for (int n = 1; n < count; n++) values[n] = comma_integer();
}

// Up to `most` integers separated by ','; the count read.
int read_list(int32* values, int most) {
  int count = 0;
  do values[count++] = eval_integer();
  while (count < most && take(','));
  return count;
}

// ---------------------------------------------------------------------------
// VDU
// ---------------------------------------------------------------------------
void send_zero_bytes(int count) {
  for (int n = 0; n < count; n++) emulate_vdu(0);
}

// ---------------------------------------------------------------------------
// COLOUR and GCOL
// ---------------------------------------------------------------------------
// One half of COLOUR OF ... ON ...: a colour number or red, green, blue.
struct colour_choice {
  bool given = false;
  bool rgb = false;
  int32 values[3] = {0, 0, 0};
};

colour_choice read_colour_choice(byte keyword) {
  colour_choice choice;
  if (!take(keyword)) return choice;
  choice.given = true;
  choice.values[0] = eval_integer();
  if (take(',')) {
    choice.rgb = true;
    choice.values[1] = eval_integer();
    choice.values[2] = comma_integer();
  }
  return choice;
}

void apply_colour_choice(const colour_choice& choice, int32 background) {
  if (!choice.given) return;
  if (choice.rgb)
    emulate_setcolour(background, choice.values[0], choice.values[1], choice.values[2]);
  else
    emulate_setcolnum(background, choice.values[0]);
}

void colour_of_on() {
  colour_choice foreground = read_colour_choice(tok::OF);
  colour_choice background = read_colour_choice(tok::ON);
  check_ateol();
  apply_colour_choice(foreground, 0);
  apply_colour_choice(background, 1);
}

// One half of GCOL OF ... ON ...: by its count, c; a,c; r,g,b; a,r,g,b.
struct gcol_choice {
  int count = 0;
  int32 values[4] = {0, 0, 0, 0};
};

gcol_choice read_gcol_choice(byte keyword) {
  gcol_choice choice;
  if (take(keyword)) choice.count = read_list(choice.values, 4);
  return choice;
}

void apply_gcol_choice(const gcol_choice& choice, int32 background) {
  const int32* v = choice.values;
  switch (choice.count) {
    case 1: emulate_gcolnum(0, background, v[0]); break;
    case 2: emulate_gcolnum(v[0], background, v[1]); break;
    case 3: emulate_gcolrgb(0, background, v[0], v[1], v[2]); break;
    case 4: emulate_gcolrgb(v[0], background, v[1], v[2], v[3]); break;
    default: break;  // not given
  }
}

void gcol_of_on() {
  gcol_choice foreground = read_gcol_choice(tok::OF);
  gcol_choice background = read_gcol_choice(tok::ON);
  check_ateol();
  apply_gcol_choice(foreground, 0);
  apply_gcol_choice(background, 1);
}

// ---------------------------------------------------------------------------
// MODE
// ---------------------------------------------------------------------------
// The fields of a mode descriptor, with their defaults.
struct mode_descriptor {
  int32 xres = 0, yres = 0;
  int32 colours = 0, greys = 0;
  int32 xeig = 1, yeig = 1;
  int32 rate = -1;
};

constexpr int32 NUMBERCAP = 0x7FFFFFFF;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_separator(char c) { return c == ',' || c == ' '; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The decimal number at `p`, capped rather than overflowing; 0 when no
// digit is there.  `p` moves past the digits.
int32 descriptor_number(const char*& p) {
  int64 value = 0;
  for (; is_digit(*p); p++) {
    value = value * 10 + (*p - '0');
    if (value > NUMBERCAP) value = NUMBERCAP;
  }
  return static_cast<int32>(value);
}

// A number that must be there and be greater than 0: error 102 otherwise.
int32 positive_number(const char*& p) {
  int32 value = descriptor_number(p);
  if (value <= 0) error(err::BADMODESC);
  return value;
}

// An eigen factor: one digit.  Anything else is refused rather than read
// as a digit, since the factor becomes a shift count where modes are made.
int32 eigen_digit(const char*& p) {
  if (!is_digit(*p)) error(err::BADMODESC);
  return *p++ - '0';
}

void read_colour_field(const char*& p, mode_descriptor& mode, bool greys_seen) {
  if (greys_seen) error(err::BADMODESC);
  mode.colours = descriptor_number(p);
  if (mode.colours == 32 && upper(*p) == 'K') {
    mode.colours = 32768;
    p++;
  } else if (mode.colours == 16 && upper(*p) == 'M') {
    mode.colours = 16777216;
    p++;
  }
}

// The fields after the leading blanks and ',' of a descriptor that does
// not start with a digit.
mode_descriptor read_mode_fields(const char* p) {
  mode_descriptor mode;
  bool colours_seen = false, greys_seen = false;
  for (;;) {
    while (is_separator(*p)) p++;
    if (*p == 0) return mode;
    switch (upper(*p++)) {
      case 'X': mode.xres = positive_number(p); break;
      case 'Y': mode.yres = positive_number(p); break;
      case 'C':
        read_colour_field(p, mode, greys_seen);
        colours_seen = true;
        break;
      case 'G':
        if (colours_seen) error(err::BADMODESC);
        mode.greys = positive_number(p);
        greys_seen = true;
        break;
      case 'E': {
        char axis = upper(*p++);
        if (axis == 'X')
          mode.xeig = eigen_digit(p);
        else if (axis == 'Y')
          mode.yeig = eigen_digit(p);
        else
          error(err::BADMODESC);
        break;
      }
      case 'F':
        if (p[0] == '-' && p[1] == '1' && !is_digit(p[2]))
          p += 2;  // F-1: the rate stays unset
        else
          mode.rate = positive_number(p);
        break;
      default: error(err::BADMODESC);
    }
  }
}

// MODE with a string, already copied into the string work buffer.
void select_described_mode(const char* text) {
  const char* p = text;
  while (is_separator(*p)) p++;
  if (*p == 0) return;
  if (is_digit(*p)) {
    emulate_mode(descriptor_number(p));
    return;
  }
  mode_descriptor m = read_mode_fields(p);
  emulate_modestr(m.xres, m.yres, m.colours, m.greys, m.xeig, m.yeig, m.rate);
}

// Takes the string on top of the BASIC stack into the string work buffer,
// zero-terminated, and frees it when it is a temporary.
void take_descriptor() {
  owned_string text = pop_owned();
  std::memcpy(basicvars.stringwork, text.data(), text.length());
  basicvars.stringwork[text.length()] = 0;
}

// MODE width, height [, bpp [, rate]] with the first ',' taken.
void mode_by_size(int32 width) {
  int32 height = eval_integer();
  int32 bpp = 6, rate = -1;
  if (take(',')) {
    bpp = eval_integer();
    if (take(',')) rate = eval_integer();
  }
  check_ateol();
  emulate_newmode(width, height, bpp, rate);
}

// ---------------------------------------------------------------------------
// Graphics coordinates
// ---------------------------------------------------------------------------
using point_call = void (*)(int32 x, int32 y);

// The driver call of each of coordinate_tokens, in the same order.
constexpr point_call coordinate_calls[] = {
    emulate_move,  emulate_moveby,  emulate_draw,    emulate_drawby,
    emulate_point, emulate_pointby, emulate_pointto, emulate_fill,
    emulate_fillby, emulate_origin};
static_assert(std::size(coordinate_calls) == std::size(coordinate_tokens));

constexpr std::array<point_call, 256> point_calls = [] {
  std::array<point_call, 256> t{};
  for (size_t n = 0; n < std::size(coordinate_tokens); n++)
    t[coordinate_tokens[n]] = coordinate_calls[n];
  return t;
}();

// ---------------------------------------------------------------------------
// MOUSE and the one-value sound statements
// ---------------------------------------------------------------------------
// MOUSE x,y,b[,t]: each variable takes its value of the mouse's state.
void read_mouse() {
  int32 values[MOUSEVALUES];
  mos_mouse(values);
  for (int n = 0; n < MOUSEVALUES; n++) {
    if (n == 1 || n == 2) expect_comma();
    if (n == 3 && !take(',')) break;
    lvalue_ref target;
    get_lvalue(target);
    store_value(target, values[n], true);
  }
  check_ateol();
}

using value_call = void (*)(int32 value);

// A statement of one integer operand.
void one_value(value_call call) {
  cur()++;
  int32 value = eval_integer();
  check_ateol();
  call(value);
}

}  // namespace

// ---------------------------------------------------------------------------
// Text and colour
// ---------------------------------------------------------------------------
void exec_cls() {
  cur()++;
  check_ateol();
  emulate_vdu(12);
  basicvars.printcount = 0;
}

void exec_vdu() {
  cur()++;
  do {
    int32 value = eval_integer();
    emulate_vdu(value);
    if (take(';')) {
      emulate_vdu(value >> 8);
    } else if (take('|')) {
      send_zero_bytes(9);
    } else {
      take(',');
    }
  } while (!isateol(cur()));
}

void exec_colour() {
  cur()++;
  if (*cur() == tok::OF || *cur() == tok::ON) {
    colour_of_on();
    return;
  }
  int32 colour = eval_integer();
  if (take(tok::TINT)) {
    int32 tint = eval_integer();
    check_ateol();
    emulate_colourtint(colour, tint);
    return;
  }
  int32 more[3];
  int count = take(',') ? read_list(more, 3) : 0;
  check_ateol();
  switch (count) {
    case 0:
      emulate_vdu(17);
      emulate_vdu(colour);
      break;
    case 1: emulate_mapcolour(colour, more[0]); break;
    case 2: emulate_setcolour(0, colour, more[0], more[1]); break;
    default: emulate_defcolour(colour, more[0], more[1], more[2]); break;
  }
}

void exec_tint() {
  cur()++;
  int32 values[2];
  read_integers(values, 2);
  check_ateol();
  emulate_tint(values[0], values[1]);
}

void exec_off() {
  cur()++;
  check_ateol();
  emulate_off();
}

void exec_mode() {
  cur()++;
  expression();
  int32 kind = get_topitem();
  if (is_number(kind)) {
    int32 n = pop_anyint();
    if (take(',')) {
      mode_by_size(n);
    } else {
      check_ateol();
      emulate_mode(n);
    }
  } else if (is_string(kind)) {
    check_ateol();
    take_descriptor();
    select_described_mode(basicvars.stringwork);
  } else {
    error(err::VARNUMSTR);
  }
  basicvars.printcount = 0;
}

void exec_width() {
  cur()++;
  int32 width = eval_integer();
  check_ateol();
  basicvars.printwidth = width < 0 ? 0 : width;
}

// ---------------------------------------------------------------------------
// Graphics
// ---------------------------------------------------------------------------
void exec_clg() {
  cur()++;
  check_ateol();
  emulate_vdu(16);
}

void exec_gcol() {
  cur()++;
  if (*cur() == tok::OF || *cur() == tok::ON) {
    gcol_of_on();
    return;
  }
  int32 v[4];
  int count = read_list(v, 4);
  int32 tint = 0;
  if (count <= 2 && take(tok::TINT)) tint = eval_integer();
  check_ateol();
  switch (count) {
    case 1: emulate_gcol(0, v[0], tint); break;
    case 2: emulate_gcol(v[0], v[1], tint); break;
    case 3: emulate_gcolrgb(0, 0, v[0], v[1], v[2]); break;
    default: emulate_gcolrgb(v[0], 0, v[1], v[2], v[3]); break;
  }
}

void exec_coordinates() {
  point_call call = point_calls[*cur()];
  cur()++;
  int32 xy[2];
  read_integers(xy, 2);
  check_ateol();
  call(xy[0], xy[1]);
}

void exec_plot() {
  cur()++;
  int32 v[3];
  read_integers(v, 3);
  check_ateol();
  emulate_plot(v[0], v[1], v[2]);
}

void exec_graphicsline() {
  cur()++;
  int32 v[4];
  read_integers(v, 4);
  check_ateol();
  emulate_line(v[0], v[1], v[2], v[3]);
}

void exec_circle() {
  cur()++;
  bool filled = take(tok::FILL);
  int32 v[3];
  read_integers(v, 3);
  check_ateol();
  emulate_circle(v[0], v[1], v[2], filled);
}

void exec_ellipse() {
  cur()++;
  bool filled = take(tok::FILL);
  int32 v[4];
  read_integers(v, 4);
  double angle = 0;
  if (take(',')) {
    expression();
    angle = pop_anyfloat();
  }
  check_ateol();
  emulate_ellipse(v[0], v[1], v[2], v[3], angle, filled);
}

void exec_rectangle() {
  cur()++;
  bool filled = take(tok::FILL);
  int32 v[3];
  read_integers(v, 3);
  int32 height = take(',') ? eval_integer() : v[2];
  if (take(tok::TO)) {
    int32 to[2];
    read_integers(to, 2);
    check_ateol();
    emulate_moverect(v[0], v[1], v[2], height, to[0], to[1], filled);
    return;
  }
  check_ateol();
  emulate_drawrect(v[0], v[1], v[2], height, filled);
}

// ---------------------------------------------------------------------------
// The mouse
// ---------------------------------------------------------------------------
void exec_mouse() {
  cur()++;
  int32 v[4];
  if (take(tok::ON)) {
    int32 pointer = isateol(cur()) ? 0 : eval_integer();
    check_ateol();
    mos_mouse_on(pointer);
  } else if (take(tok::OFF)) {
    check_ateol();
    mos_mouse_off();
  } else if (take(tok::STEP)) {
    v[0] = eval_integer();
    v[1] = take(',') ? eval_integer() : v[0];
    check_ateol();
    mos_mouse_step(v[0], v[1]);
  } else if (take(tok::TO)) {
    read_integers(v, 2);
    check_ateol();
    mos_mouse_to(v[0], v[1]);
  } else if (take(tok::RECTANGLE)) {
    read_integers(v, 4);
    check_ateol();
    mos_mouse_rectangle(v[0], v[1], v[2], v[3]);
  } else if (take(tok::COLOUR)) {
    read_integers(v, 4);
    check_ateol();
    mos_mouse_colour(v[0], v[1], v[2], v[3]);
  } else {
    read_mouse();
  }
}

// ---------------------------------------------------------------------------
// Sound
// ---------------------------------------------------------------------------
void exec_sound() {
  cur()++;
  if (take(tok::ON)) {
    check_ateol();
    mos_sound_on();
    return;
  }
  if (take(tok::OFF)) {
    check_ateol();
    mos_sound_off();
    return;
  }
  int32 v[4];
  read_integers(v, 4);
  int32 delay = take(',') ? eval_integer() : 0;
  check_ateol();
  mos_sound(v[0], v[1], v[2], v[3], delay);
}

void exec_stereo() {
  cur()++;
  int32 v[2];
  read_integers(v, 2);
  check_ateol();
  mos_stereo(v[0], v[1]);
}

void exec_tempo() { one_value(mos_wrtempo); }
void exec_beats() { one_value(mos_wrbeat); }
void exec_voices() { one_value(mos_voices); }

// The name is taken out of its string (a temporary one is freed) before
// the call, which nothing between can interrupt.
void exec_voice() {
  cur()++;
  int32 channel = eval_integer();
  expect_comma();
  expression();
  if (!is_string(get_topitem())) error(err::TYPESTR);
  check_ateol();
  owned_string name = pop_owned();
  mos_voice(channel, tocstring(name.data(), name.length()));
}

// The values are read for their errors; nothing plays an envelope.
void exec_envelope() {
  cur()++;
  int32 values[14];
  read_integers(values, 14);
  check_ateol();
}
