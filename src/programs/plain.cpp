// Entry of tarvik-plain: the interpreter with its own screen driver.
#include "core/tarvik.h"

int main(int argc, char* argv[]) { return tarvik_main(argc, argv); }
