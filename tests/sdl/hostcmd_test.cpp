// Host commands in the window: a command that cannot be started is error
// 121, an error raised by what the output does on the screen ends the
// command, and either way the interpreter goes on with its descriptors as
// they were and no child left behind.
#include "window_fixture.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "host/oscli.h"

namespace {

// The lowest descriptor free.
int lowest_free() {
  int fd = dup(0);
  close(fd);
  return fd;
}

class HostCommands : public Window {
 protected:
  // The error of a host command run with only `spare` descriptors above
  // the lowest free one (the output capture of immediate lines needs one
  // too, so the command goes to the processor straight).
  static std::string with_descriptors(int spare, const char* command) {
    rlimit before;
    getrlimit(RLIMIT_NOFILE, &before);
    rlimit tight = before;
    tight.rlim_cur = static_cast<rlim_t>(lowest_free() + spare);
    setrlimit(RLIMIT_NOFILE, &tight);
    std::string error = raised([command] { mos_oscli(command, nullptr, nullptr); });
    setrlimit(RLIMIT_NOFILE, &before);
    return error;
  }
};

TEST_F(HostCommands, ACommandWithoutRoomForItsPipeFails) {
  int lowest = lowest_free();
  ASSERT_GE(lowest, 0);
  EXPECT_EQ(with_descriptors(1, "echo never"), "OS command failed");
  EXPECT_EQ(lowest_free(), lowest);
  EXPECT_EQ(raised([] { mos_oscli("true", nullptr, nullptr); }), "");
  EXPECT_EQ(lowest_free(), lowest);
}

// The output selects mode 60, which does not exist: error 103 while the
// output is shown; the pipe is closed and the child reaped.
TEST_F(HostCommands, AnErrorWhileTheOutputIsShownEndsTheCommand) {
  int lowest = lowest_free();
  EXPECT_EQ(raised([] { mos_oscli("printf '\\026\\074after'", nullptr, nullptr); }),
            "Screen mode is not available");
  EXPECT_EQ(lowest_free(), lowest);
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
