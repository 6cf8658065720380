// The star-command processor: one operating-system command line, from a
// star command, OSCLI or SYS "OS_CLI".  Built-in commands are found in the
// command table; everything else goes to the host's command processor.
#ifndef TARVIK_OSCLI_H
#define TARVIK_OSCLI_H

#include <cstdio>

// `respname` and `respfile` are given only by OSCLI ... TO: a host
// command's output, error output included, then goes into that open file,
// which the caller closes (it is left open on every path, errors included;
// built-in commands write nothing to it).  The caller's text is not
// changed.  Failures are raised as errors.
void mos_oscli(const char* command, const char* respname, std::FILE* respfile);

#endif
