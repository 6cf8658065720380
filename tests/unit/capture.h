// What the code under test writes on standard output or standard error, for
// the tests that check messages written straight to the streams.
#ifndef TARVIK_TESTS_CAPTURE_H
#define TARVIK_TESTS_CAPTURE_H

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "core/errors.h"

// Everything `action` writes on the stream `fd` (1 or 2).  An action that
// ends through the command restart point (an error report, the end of a
// run) is caught there.
inline std::string written_to(int fd, const std::function<void()>& action) {
  std::FILE* stream = fd == 1 ? stdout : stderr;
  std::fflush(stream);
  int saved = dup(fd);
  std::FILE* sink = std::tmpfile();
  dup2(fileno(sink), fd);
  try {
    action();
  } catch (const restart_command&) {
  }
  std::fflush(stream);
  dup2(saved, fd);
  close(saved);
  std::string text;
  std::rewind(sink);
  for (int c; (c = std::fgetc(sink)) != EOF;) text += static_cast<char>(c);
  std::fclose(sink);
  return text;
}

#endif
