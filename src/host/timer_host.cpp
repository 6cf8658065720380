// The text programs have no timer thread: TIME, WAIT and the rest ask the
// host's clock when they need it.
#include "core/variant.h"

void start_timer_thread() {}
