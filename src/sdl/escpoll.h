// The Escape key's scan in tarvik-sdl: a program may run for a long time
// without reading keys, so the Escape key is scanned through the key state
// (at most once a centisecond, when the clock has moved) by the poll
// before a statement, which the timer thread's tick asks for, and by the
// keyboard layer's kbd_escpoll, and a key held down sets Escape pending.
#ifndef TARVIK_SDL_ESCPOLL_H
#define TARVIK_SDL_ESCPOLL_H

// Forgets the time of the last scan (the keyboard's start).
void reset_escape_scan();

// The timer thread's tick: the dispatcher is to call the per-statement
// poll before its next statement.
void raise_statement_poll();

#endif
