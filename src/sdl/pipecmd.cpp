// Host commands on a pipe, through posix_spawn: the interpreter runs other
// threads (the clock, SDL's own), in whose company a plain fork is unsafe.
#include "sdl/pipecmd.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "core/errors.h"

extern char** environ;

namespace {

// The child starts with every signal at its default and none blocked, as
// the shell of the text programs' system() does: the interpreter's own
// handlers and masks are not the command's business.
struct spawn_setup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;

  explicit spawn_setup(int output) {
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~spawn_setup() {
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
};

}  // namespace

// Both ends of the pipe are closed in the child at its exec; it keeps only
// the copies on its standard output and error.
piped_command::piped_command(const char* command) : fd_(-1), child_(0), count_(0), next_(0) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) error(err::CMDFAIL);
  int failed;
  {
    spawn_setup setup(ends[1]);
    char shell[] = "/bin/sh", dash_c[] = "-c";
    char* argv[] = {shell, dash_c, const_cast<char*>(command), nullptr};
    failed = posix_spawn(&child_, shell, &setup.actions, &setup.attributes, argv, environ);
  }
  close(ends[1]);
  if (failed != 0) {
    close(ends[0]);
    child_ = 0;
    error(err::CMDFAIL);
  }
  fd_ = ends[0];
}

piped_command::~piped_command() { finish(); }

bool piped_command::fill() {
  if (fd_ < 0) return false;
  ssize_t got;
  do got = read(fd_, buffer_, BUFSIZE);
  while (got < 0 && errno == EINTR);
  if (got <= 0) {
    finish();
    return false;
  }
  count_ = static_cast<int>(got);
  next_ = 0;
  return true;
}

int32 piped_command::read_pipe_byte() {
  if (next_ == count_ && !fill()) return -1;
  return buffer_[next_++];
}

void piped_command::drain() {
  while (fill()) {
  }
}

void piped_command::finish() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  count_ = next_ = 0;
  if (child_ == 0) return;
  while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
  }
  child_ = 0;
}
