// Start-up, options and the command loop.
#ifndef TARVIK_TARVIK_H
#define TARVIK_TARVIK_H

int tarvik_main(int argc, char* argv[]);

#endif
