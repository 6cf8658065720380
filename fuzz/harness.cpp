// The shared part of the fuzz targets (see harness.h), the statement budget
// that takes the place of the text programs' empty per-statement hook, and
// the guard that keeps generated programs away from the host's command
// processor.
#include "harness.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/tarvik.h"
#include "core/tokens.h"
#include "core/variant.h"
#include "host/keyboard.h"
#include "host/mos.h"
#include "host/screen.h"

namespace {
struct harness_state {
  int64 budget_left = 0;  // statements the run may still execute
  std::chrono::steady_clock::time_point deadline;  // and the time it has
  bool started = false;   // fuzz_start has run
};
harness_state harness;

void redirect(int fd, int flags) {
  int null = open("/dev/null", flags);
  dup2(null, fd);
  close(null);
}
}  // namespace

void fuzz_start() {
  if (harness.started) return;
  harness.started = true;
  redirect(0, O_RDONLY);
  if (std::getenv("TARVIK_FUZZ_OUTPUT") == nullptr) redirect(1, O_WRONLY);
  fuzz_fresh();
}

// As start-up leaves it, but with no signal handlers of its own, so that
// the sanitizers see every fault.
void fuzz_fresh() {
  if (!fresh_interpreter(0)) fuzz_fail("start", "no workspace");
  if (!mos_init() || !kbd_init() || !init_screen()) fuzz_fail("start", "host services");
}

// libFuzzer's start of every target.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_start();
  return 0;
}

void set_statement_budget(int64 statements, int32 millis) {
  harness.budget_left = statements;
  harness.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
  // The hook never clears the flag: it runs before every statement.
  basicvars.statement_poll = 1;
}

void poll_escape_per_statement() {
  if (--harness.budget_left < 0 || std::chrono::steady_clock::now() > harness.deadline)
    error(err::STOP);
}

// WAIT waits for its time on the clock in steps of usleep: here a step
// takes no time and spends the budget as a statement does, so that a long
// wait ends as a long loop does.
extern "C" int usleep(useconds_t) {
  poll_escape_per_statement();
  return 0;
}

void check_not_broken() {
  const char* text = get_lasterror();
  if (std::strncmp(text, "The interpreter has gone wrong", 30) == 0)
    fuzz_fail("internal error", text);
}

std::string typed_line(const std::uint8_t* data, std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size && text.size() < INPUTLEN - 1; i++) {
    char c = static_cast<char>(data[i]);
    if (c == 0 || c == '\r' || c == '\n') break;
    text += c;
  }
  return text;
}

void check_line(const byte* line) {
  int32 length = get_linelen(line);
  std::string where = "line " + std::to_string(get_lineno(line)) + ": ";
  for (int32 i = 0; i < length && i < MAXLINELEN; i++) where += static_cast<char>(line[i]);
  int32 exec = get_exec(line);
  if (length < MINLINELEN || length > MAXLINELEN) fuzz_fail("line length", where);
  if (exec <= OFFSOURCE || exec >= length || line[exec - 1] != 0)
    fuzz_fail("parts of the line", where);
  const byte* p = line + exec;
  const byte* end = line + length - 1;
  while (p < end && *p != tok::ENDLINE) {
    int32 n = token_length(p);
    if (n < 0) fuzz_fail("byte that no line may hold", where);
    p += n;
  }
  if (p != end || *p != tok::ENDLINE) fuzz_fail("end of the executable part", where);
}

input_file::input_file(const std::uint8_t* data, std::size_t size)
    : fd(memfd_create("input", 0)) {
  if (fd < 0) return;
  for (std::size_t done = 0; done < size;) {
    ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  path = "/proc/self/fd/" + std::to_string(fd);
}

input_file::~input_file() {
  if (fd >= 0) close(fd);
}

void fuzz_fail(const char* what, const std::string& text) {
  std::string shown;
  for (char c : text) {
    byte b = static_cast<byte>(c);
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", b);
    shown += (b < ' ' || b >= 0x7F || b == '\\') ? hex : std::string(1, c);
  }
  std::fprintf(stderr, "fuzz check failed: %s: %s\n", what, shown.c_str());
  std::abort();
}

// A generated program may name any host command in a star command or
// OSCLI: the fuzzing process behaves as a host that cannot start one.
extern "C" int system(const char* command) { return command == nullptr ? 0 : -1; }
extern "C" FILE* popen(const char*, const char*) {
  errno = EACCES;
  return nullptr;
}
