// The shared part of the fuzz targets (see harness.h), the statement budget
// that takes the place of the text programs' empty per-statement hook, and
// the guard that keeps generated programs away from the host's command
// processor.
#include "harness.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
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
// The moment the fuzz clock starts from for every input (1 January 2027).
constexpr std::int64_t EPOCH = 1798761600;

struct harness_state {
  int64 budget = 0;       // statements the run may execute
  int64 spent = 0;        // statements it has executed
  std::uint64_t work = 0;  // comparisons it may make
  bool started = false;   // fuzz_start has run
};
harness_state harness;

// The comparisons made in the instrumented code since the process started:
// every loop that does work makes some, so the count measures work as the
// clock would, but the same on every machine and every run.
std::uint64_t compares = 0;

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
  harness.spent = 0;  // the fuzz clock starts again
  if (!fresh_interpreter(0)) fuzz_fail("start", "no workspace");
  if (!mos_init() || !kbd_init() || !init_screen()) fuzz_fail("start", "host services");
  // What earlier inputs left in the free memory goes, as a new process
  // finds it, so that an input reads the same bytes whatever ran before.
  std::memset(basicvars.vartop, 0, static_cast<std::size_t>(basicvars.stacktop - basicvars.vartop));
}

// libFuzzer's start of every target.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_start();
  return 0;
}

void set_statement_budget(int64 statements, std::uint64_t comparisons) {
  harness.budget = statements;
  harness.spent = 0;
  harness.work = compares + comparisons;
  // The hook never clears the flag: it runs before every statement.
  basicvars.statement_poll = 1;
}

void poll_escape_per_statement() {
  if (++harness.spent > harness.budget || compares > harness.work) error(err::STOP);
}

// WAIT: the fuzz clock moves on a centisecond with each statement, so a
// wait spends as many as its centiseconds, and a long one ends the run as
// a long loop does.
void mos_waitdelay(int32 centiseconds) {
  for (int32 n = 0; n < centiseconds; n++) poll_escape_per_statement();
}

// The clock the interpreter reads (TIME, TIME$, the seed of RND): it shows
// EPOCH at the start of every input and moves on a centisecond with each
// statement, so that one input always takes one path.
extern "C" int gettimeofday(timeval* __restrict now, void* __restrict) noexcept {
  now->tv_sec = static_cast<time_t>(EPOCH + harness.spent / 100);
  now->tv_usec = static_cast<suseconds_t>(harness.spent % 100 * 10000);
  return 0;
}

extern "C" time_t time(time_t* now) noexcept {
  auto seconds = static_cast<time_t>(EPOCH + harness.spent / 100);
  if (now != nullptr) *now = seconds;
  return seconds;
}

// The counting of comparisons: the linker sends the instrumented code's
// calls to libFuzzer's hooks here first (-Wl,--wrap, see CMakeLists.txt).
// These make none of their own.
#define FUZZ_COUNTED_HOOK(name, type)                                        \
  extern "C" void __real_##name(type, type);                                 \
  extern "C" __attribute__((no_sanitize("coverage"))) void __wrap_##name(    \
      type a, type b) {                                                      \
    compares++;                                                              \
    __real_##name(a, b);                                                     \
  }
FUZZ_COUNTED_HOOK(__sanitizer_cov_trace_cmp1, std::uint8_t)
FUZZ_COUNTED_HOOK(__sanitizer_cov_trace_cmp2, std::uint16_t)
FUZZ_COUNTED_HOOK(__sanitizer_cov_trace_cmp4, std::uint32_t)
FUZZ_COUNTED_HOOK(__sanitizer_cov_trace_cmp8, std::uint64_t)
FUZZ_COUNTED_HOOK(__sanitizer_cov_trace_const_cmp1, std::uint8_t)
FUZZ_COUNTED_HOOK(__sanitizer_cov_trace_const_cmp2, std::uint16_t)
FUZZ_COUNTED_HOOK(__sanitizer_cov_trace_const_cmp4, std::uint32_t)
FUZZ_COUNTED_HOOK(__sanitizer_cov_trace_const_cmp8, std::uint64_t)
#undef FUZZ_COUNTED_HOOK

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
