// The graphics half of the VDU driver interface for the drivers that show
// no graphics: the text-terminal and plain-stream drivers refuse every
// graphics call with error 3, and POINT TO, which no driver supports, with
// error 1.  TODO: tarvik-sdl links this unit too, having no window yet.
#include "core/errors.h"
#include "host/screen.h"

void emulate_pointto(int32, int32) { error(err::UNSUPPORTED); }

void emulate_plot(int32, int32, int32) { no_graphics(); }
void emulate_move(int32, int32) { no_graphics(); }
void emulate_moveby(int32, int32) { no_graphics(); }
void emulate_draw(int32, int32) { no_graphics(); }
void emulate_drawby(int32, int32) { no_graphics(); }
void emulate_point(int32, int32) { no_graphics(); }
void emulate_pointby(int32, int32) { no_graphics(); }
void emulate_fill(int32, int32) { no_graphics(); }
void emulate_fillby(int32, int32) { no_graphics(); }
void emulate_origin(int32, int32) { no_graphics(); }
void emulate_line(int32, int32, int32, int32) { no_graphics(); }
void emulate_circle(int32, int32, int32, bool) { no_graphics(); }
void emulate_ellipse(int32, int32, int32, int32, double, bool) { no_graphics(); }
void emulate_drawrect(int32, int32, int32, int32, bool) { no_graphics(); }
void emulate_moverect(int32, int32, int32, int32, int32, int32, bool) { no_graphics(); }
void emulate_gcol(int32, int32, int32) { no_graphics(); }
void emulate_gcolrgb(int32, int32, int32, int32, int32) { no_graphics(); }
void emulate_gcolnum(int32, int32, int32) { no_graphics(); }

int32 emulate_pointfn(int32, int32) {
  no_graphics();
  return 0;
}

int32 emulate_tintfn(int32, int32) {
  no_graphics();
  return 0;
}
