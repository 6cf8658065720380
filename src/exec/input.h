// INPUT and LINE INPUT: values typed at the keyboard, with their prompts.
#ifndef TARVIK_INPUT_H
#define TARVIK_INPUT_H

// Handler of the INPUT token: INPUT, INPUT LINE and INPUT#.
void exec_input();
// Handler of the LINE token: LINE INPUT, or else the graphics LINE.
void exec_line();

#endif
