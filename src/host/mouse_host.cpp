// The mouse entry points of tarvik-text and tarvik-plain, which have no
// mouse: the statements are accepted and do nothing (the reader gives 0),
// except in strict mode, which refuses them.
#include "host/mouse.h"

#include "core/errors.h"

static void no_mouse() {
  if (basicvars.optflags & optflag::STRICT) error(err::UNSUPPORTED);
}

void mos_mouse(int32 values[MOUSEVALUES]) {
  no_mouse();
  for (int n = 0; n < MOUSEVALUES; n++) values[n] = 0;
}

void mos_mouse_on(int32) { no_mouse(); }
void mos_mouse_off() { no_mouse(); }
void mos_mouse_to(int32, int32) { no_mouse(); }
void mos_mouse_step(int32, int32) { no_mouse(); }
void mos_mouse_colour(int32, int32, int32, int32) { no_mouse(); }
void mos_mouse_rectangle(int32, int32, int32, int32) { no_mouse(); }
