// The channel statements INPUT#, BPUT# and CLOSE#.
#ifndef TARVIK_CHANNELS_H
#define TARVIK_CHANNELS_H

// INPUT#, called by the INPUT handler with the position on the '#'.
void input_from_channel();
// Handlers of the BPUT and CLOSE tokens.
void exec_bput();
void exec_close();

#endif
