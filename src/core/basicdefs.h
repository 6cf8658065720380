// The records every module shares: the interpreter state (`basicvars`),
// the extension switches (`velmorflags`) and the plain types that live in
// the workspace (program lines, variables, arrays, strings, stack frames,
// lvalues).  Modules read and write these fields directly.
//
// Everything here is plain data: records placed in the workspace are laid
// out by hand by the heap and stack code, so none of them may have
// constructors, virtual functions or owning members.  The two global
// records give their start values as member initialisers: that is the
// state reset_interpreter puts back.
#ifndef TARVIK_BASICDEFS_H
#define TARVIK_BASICDEFS_H

#include <atomic>
#include <cstdint>
#include <cstdio>

using byte = std::uint8_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using basic_address = std::uint32_t;  // offset from the base of BASIC addresses

constexpr int32 BASTRUE = -1;
constexpr int32 BASFALSE = 0;

// ---------------------------------------------------------------------------
// Sizes and limits
// ---------------------------------------------------------------------------
constexpr int32 DEFAULTSIZE = 688124;     // default workspace size
constexpr int32 MINSIZE = 16384;          // smallest workspace
constexpr int32 MAXSTRING = 65536;        // longest string
constexpr int32 STRWORKSIZE = MAXSTRING + 1;  // string work buffer
constexpr int32 MAXLINELEN = 1024;        // longest tokenised line
constexpr int32 INPUTLEN = 1024;          // command-loop input buffer
constexpr int32 MAXLINENO = 65279;        // highest line number
constexpr int32 NOLINENO = 0xFFFF;        // number of an immediate line
constexpr int32 ENDLINENO = 0xFF00;       // number of the end line
constexpr int32 STACKGAP = 256;           // heap top to stack limit
constexpr int VARLISTS = 64;              // variable hash lists
constexpr int STDVARS = 27;               // @% and A% to Z%
constexpr int MAXDIMS = 10;               // array dimensions
constexpr int MAXSAVED = 10;              // saved token positions
constexpr int OPSTACKSIZE = 20;           // operator-stack slots
constexpr int FNAMESIZE = 256;            // program and file name fields
constexpr int32 DEFAULT_ATPERCENT = 0x90A;

// Program line header layout (all fields little-endian, 16 bits).
constexpr int OFFLINENO = 0;
constexpr int OFFLENGTH = 2;
constexpr int OFFEXEC = 4;
constexpr int OFFSOURCE = 6;
constexpr int MINLINELEN = 7;

// The start mark at PAGE and the end line at TOP.
constexpr byte STARTMARK[4] = {0xC5, 0xC7, 0xC1, 0xD7};
constexpr byte ENDLINE[8] = {0x00, 0xFF, 0x08, 0x00, 0x06, 0x00, 0xA3, 0x00};
constexpr int ENDLINESIZE = 8;

// ---------------------------------------------------------------------------
// Token codes (the executable and source parts of program lines)
// ---------------------------------------------------------------------------
namespace tok {
// Operand bytes of the executable part.
constexpr byte ENDLINE = 0x00, XVAR = 0x01, STATICVAR = 0x02, INTVAR = 0x03,
               FLOATVAR = 0x04, STRINGVAR = 0x05, ARRAYVAR = 0x06,
               ARRAYREF = 0x07, ARRAYREF2 = 0x08, INTINDVAR = 0x09,
               FLOATINDVAR = 0x0A, STATINDVAR = 0x0B, XFNPROCALL = 0x0C,
               FNPROCALL = 0x0D, INTZERO = 0x10, INTONE = 0x11,
               SMALLINT = 0x12, INTCON = 0x13, FLOATZERO = 0x14,
               FLOATONE = 0x15, FLOATCON = 0x16, STRINGCON = 0x17,
               QSTRINGCON = 0x18, XLINENUM = 0x1E, LINENUM = 0x1F;

// One-byte keywords and operators.
constexpr byte AND = 0x80, ASR = 0x81, DIV = 0x82, EOR = 0x83, GE = 0x84,
               LE = 0x85, LSL = 0x86, LSR = 0x87, MINUSAB = 0x88, MOD = 0x89,
               NE = 0x8A, OR = 0x8B, PLUSAB = 0x8C, BEATS = 0x8D, BPUT = 0x8E,
               CALL = 0x8F, XCASE = 0x90, CASE = 0x91, CHAIN = 0x92,
               CIRCLE = 0x93, CLG = 0x94, CLEAR = 0x95, CLOSE = 0x96,
               CLS = 0x97, COLOUR = 0x98, DATA = 0x99, DEF = 0x9A, DIM = 0x9B,
               DRAW = 0x9C, DRAWBY = 0x9D, ELLIPSE = 0x9E, XELSE = 0x9F,
               ELSE = 0xA0, XLHELSE = 0xA1, LHELSE = 0xA2, END = 0xA3,
               ENDCASE = 0xA4, ENDIF = 0xA5, ENDPROC = 0xA6,
               ENDWHILE = 0xA7, ENVELOPE = 0xA8, ERROR = 0xA9, FALSE = 0xAA,
               FILL = 0xAB, FILLBY = 0xAC, FN = 0xAD, FOR = 0xAE, GCOL = 0xAF,
               GOSUB = 0xB0, GOTO = 0xB1, XIF = 0xB2, BLOCKIF = 0xB3,
               SINGLIF = 0xB4, INPUT = 0xB5, LET = 0xB6, LIBRARY = 0xB7,
               LINE = 0xB8, LOCAL = 0xB9, MODE = 0xBA, MOUSE = 0xBB,
               MOVE = 0xBC, MOVEBY = 0xBD, NEXT = 0xBE, NOT = 0xBF, OF = 0xC0,
               OFF = 0xC1, ON = 0xC2, ORIGIN = 0xC3, OSCLI = 0xC4,
               XOTHERWISE = 0xC5, OTHERWISE = 0xC6, OVERLAY = 0xC7,
               PLOT = 0xC8, POINT = 0xC9, POINTBY = 0xCA, POINTTO = 0xCB,
               PRINT = 0xCC, PROC = 0xCD, QUIT = 0xCE, READ = 0xCF,
               RECTANGLE = 0xD0, REM = 0xD1, REPEAT = 0xD2, REPORT = 0xD3,
               RESTORE = 0xD4, RETURN = 0xD5, RUN = 0xD6, SOUND = 0xD7,
               STAR = 0xD8, STEP = 0xD9, STEREO = 0xDA, STOP = 0xDB,
               SWAP = 0xDC, SYS = 0xDD, TEMPO = 0xDE, THEN = 0xDF, TINT = 0xE0,
               TO = 0xE1, TRACE = 0xE2, TRUE = 0xE3, UNTIL = 0xE4, VDU = 0xE5,
               VOICE = 0xE6, VOICES = 0xE7, WAIT = 0xE8, XWHEN = 0xE9,
               WHEN = 0xEA, XWHILE = 0xEB, WHILE = 0xEC, WIDTH = 0xED;
constexpr byte HIGHESTKEYWORD = 0xED;

// Prefixes of the two-byte tokens.
constexpr byte COMMAND = 0xFC, BADLINE = 0xFD, PRINTFN = 0xFE,
               FUNCTION = 0xFF;

// FC nn: immediate commands.
constexpr byte CMD_APPEND = 0x01, CMD_AUTO = 0x02, CMD_CRUNCH = 0x03,
               CMD_DELETE = 0x04, CMD_EDIT = 0x05, CMD_EDITO = 0x06,
               CMD_HELP = 0x07, CMD_INSTALL = 0x08, CMD_LIST = 0x09,
               CMD_LISTB = 0x0A, CMD_LISTIF = 0x0B, CMD_LISTL = 0x0C,
               CMD_LISTO = 0x0D, CMD_LISTW = 0x0E, CMD_LOAD = 0x0F,
               CMD_LVAR = 0x10, CMD_NEW = 0x11, CMD_OLD = 0x12,
               CMD_RENUMBER = 0x13, CMD_SAVE = 0x14, CMD_SAVEO = 0x15,
               CMD_TEXTLOAD = 0x16, CMD_TEXTSAVE = 0x17, CMD_TEXTSAVEO = 0x18,
               CMD_TWIN = 0x19, CMD_TWINO = 0x1A;
constexpr byte HIGHESTCMD = 0x1A;

// FE nn: SPC and TAB(.
constexpr byte TYPE_SPC = 0x01, TYPE_TAB = 0x02;
constexpr byte HIGHESTPRINTFN = 0x02;

// FF nn: functions and pseudo-variables.
constexpr byte HIMEM = 0x01, EXT = 0x02, FILEPATH = 0x03, LEFT = 0x04,
               LOMEM = 0x05, MID = 0x06, PAGE = 0x07, PTR = 0x08,
               RIGHT = 0x09, TIME = 0x0A, TIMEDOL = 0x0B, ABS = 0x10,
               ACS = 0x11, ADVAL = 0x12, ARGC = 0x13, ARGVDOL = 0x14,
               ASC = 0x15, ASN = 0x16, ATN = 0x17, BEAT = 0x18, BGET = 0x19,
               CHR = 0x1A, COS = 0x1B, COUNT = 0x1C, DEG = 0x1D, EOF_ = 0x1E,
               ERL = 0x1F, ERR = 0x20, EVAL = 0x21, EXP = 0x22, GET = 0x23,
               GETDOL = 0x24, INKEY = 0x25, INKEYDOL = 0x26, INSTR = 0x27,
               INT = 0x28, LEN = 0x29, LISTOFN = 0x2A, LN = 0x2B, LOG = 0x2C,
               OPENIN = 0x2D, OPENOUT = 0x2E, OPENUP = 0x2F, PI = 0x30,
               POINTFN = 0x31, POS = 0x32, RAD = 0x33, REPORTDOL = 0x34,
               RETCODE = 0x35, RND = 0x36, SGN = 0x37, SIN = 0x38, SQR = 0x39,
               STR = 0x3A, STRING = 0x3B, SUM = 0x3C, TAN = 0x3D,
               TEMPOFN = 0x3E, USR = 0x3F, VAL = 0x40, VERIFY = 0x41,
               VPOS = 0x42, XLATE = 0x43;
constexpr byte HIGHESTFN = 0x43;
}  // namespace tok

// ---------------------------------------------------------------------------
// String values
// ---------------------------------------------------------------------------
struct string_descriptor {
  int32 stringlen;   // 0 to 65536
  char* stringaddr;  // first character; not terminated
};

// ---------------------------------------------------------------------------
// Variables, arrays and PROC/FN definitions (records in the heap)
// ---------------------------------------------------------------------------
namespace vartype {
constexpr int32 INTEGER = 2, FLOAT = 3, STRING = 4, ARRAY = 8,
                INTARRAY = 10, FLOATARRAY = 11, STRARRAY = 12, PROC = 32,
                FN = 64, MARKER = 128;
}

struct array_descriptor {
  int32 dimcount;           // 1 to 10
  int32 arrsize;            // element count
  void* arraystart;         // element storage
  int32 dimsize[MAXDIMS];   // bound + 1 of each dimension
};

// The element storage of `d`, as elements of type T.
template <typename T>
inline T* elements_of(const array_descriptor* d) {
  return static_cast<T*>(d->arraystart);
}

struct library_record;
struct fnproc_definition;

union variable_value {
  int32 intvalue;
  double floatvalue;
  string_descriptor stringvalue;
  array_descriptor* arrayvalue;
  fnproc_definition* fnprocvalue;
  byte* markervalue;  // type 128: the PROC/FN token after the DEF
};

struct variable_record {
  variable_record* varflink;
  int32 varentrytype;
  char* varname;
  int32 varhash;
  library_record* varowner;
  variable_value varentry;
};

// ---------------------------------------------------------------------------
// Assignable references
// ---------------------------------------------------------------------------
namespace lvtype {
constexpr int32 INTEGER = 2, FLOAT = 3, STRING = 4, INTARRAY = 10,
                FLOATARRAY = 11, STRARRAY = 12, BYTEIND = 17, WORDIND = 18,
                FLOATIND = 19, DOLSTRIND = 21, ARRAYBIT = 8, INDBIT = 16,
                RETURNBIT = 0x200, TYPEMASK = 0x1F;
}

struct lvalue_ref {
  int32 typeinfo;
  union {
    int32* intaddr;
    double* floataddr;
    string_descriptor* straddr;
    array_descriptor** arrayaddr;
    basic_address offset;
  } address;
};

struct formal_parameter {
  formal_parameter* nextparm;
  lvalue_ref parameter;
};

struct fnproc_definition {
  byte* fnprocaddr;      // first token of the body
  int32 parmcount;
  byte simple;           // one plain integer parameter
  formal_parameter* parmlist;
};

struct library_def_entry {
  library_def_entry* fnprocflink;
  byte* fnprocline;      // the line that holds the DEF
  int32 fnprochash;
  byte* fnprocname;      // PROC/FN token and name in the source part
  byte* fnproctoken;     // the PROC/FN token after the DEF
};

struct library_record {
  library_record* libflink;
  char* libname;
  byte* libstart;        // the library's program lines
  int32 libsize;
  library_def_entry* deflist;
  variable_record* varlists[VARLISTS];
};

// ---------------------------------------------------------------------------
// BASIC stack records shared with the interpreter state
// ---------------------------------------------------------------------------
struct call_frame_info {
  call_frame_info* lastcall;
  byte* retaddr;
  int32 parmcount;
  char* fnprocname;      // keyword token byte and name
};

struct error_handler_state {
  byte islocal;
  uint32 restart;        // ON ERROR LOCAL: serial of the restart then active
  byte* current;         // the token after ON ERROR, or empty
  byte* stacktop;        // stack level recorded with the handler
};

struct gosub_frame;

// A restart point is identified, never saved as host control state: the
// unwinding code throws towards it and the catching frame recognises its
// own identity.  See errors.h.
struct restart_point {
  uint32 serial;  // 0 for the run's, a fresh number for each FN call's
};

struct argument_node {
  const char* argvalue;
  argument_node* nextarg;
};

// ---------------------------------------------------------------------------
// Bits of the flag words
// ---------------------------------------------------------------------------
namespace runflag {
constexpr uint32 RUNNING = 0x01, RUNAFTERLOAD = 0x02, QUITATEND = 0x04,
                 OUTOFDATA = 0x08, HAS_OFFSETS = 0x10, HAS_VARIABLES = 0x20,
                 MAKE_ARRAY = 0x40, CLOSEFILES = 0x80;
}
namespace optflag {
constexpr uint32 STDIN_NOTTY = 0x01, STDOUT_NOTTY = 0x02, STRICT = 0x04,
                 ALL_TO_HOST = 0x08, FULLSCREEN = 0x10;
}
namespace traceflag {
constexpr uint32 ON = 0x01, LINES = 0x02, PROCS = 0x04, STEP = 0x08,
                 BRANCH = 0x10, CALLTRACE = 0x20;
}
namespace listoflag {
constexpr uint32 SPACE = 0x01, INDENT = 0x02, SPLIT = 0x04, NOLINENO = 0x08,
                 LOWER = 0x10, PAGED = 0x20;
}
namespace debugflag {
constexpr uint32 LOADADDR = 0x01, LISTADDR = 0x02, LVARADDR = 0x04;
}
namespace stateflag {
constexpr uint32 BADPROG = 0x01, TRAPSIGNALS = 0x02, OLDPOSSIBLE = 0x04,
                 EDITOSET = 0x08;
}

// ---------------------------------------------------------------------------
// The interpreter state
// ---------------------------------------------------------------------------
struct interpreter_state {
  // Memory bounds
  byte* workspace = nullptr;      // start of the workspace block
  int32 worksize = 0;             // its size in bytes; 0 without one
  byte* offbase = nullptr;        // base of BASIC addresses
  int32* opstop = nullptr;        // operator-stack top
  int32* oplimit = nullptr;       // operator-stack limit
  byte* page = nullptr;           // PAGE: the start mark
  byte* start = nullptr;          // first line (PAGE + 4)
  byte* top = nullptr;            // TOP: the end line
  byte* lomem = nullptr;          // LOMEM: start of the variable heap
  byte* vartop = nullptr;         // heap top (END)
  byte* stacklimit = nullptr;     // heap top + 256
  byte* stacktop = nullptr;       // lowest used byte of the BASIC stack
  byte* safestack = nullptr;      // the bottom entry
  byte* himem = nullptr;          // HIMEM: the top of the BASIC stack
  byte* end = nullptr;            // first byte after the workspace
  byte* memtop = nullptr;         // the top of memory for OS_Byte

  // Position
  byte* current = nullptr;        // token being executed, or empty
  char* stringwork = nullptr;     // 65537-byte string work buffer

  // Restart points and errors
  restart_point restart{};                 // command restart
  int32 error_line = 0;                    // ERL
  int32 error_number = 0;                  // ERR
  error_handler_state error_handler{};     // ON ERROR
  restart_point error_restart{};           // run error restart
  restart_point* local_restart = nullptr;  // active restart, or empty

  // Chains and lists
  call_frame_info* procstack = nullptr;    // PROC/FN chain
  gosub_frame* gosubstack = nullptr;       // GOSUB chain
  byte* datacur = nullptr;                 // DATA pointer
  library_record* liblist = nullptr;       // LIBRARY libraries (in the heap)
  library_record* installist = nullptr;    // INSTALL libraries (outside it)
  char* loadpath = nullptr;                // search path, or empty

  // Flags
  uint32 runflags = 0;                          // runflag bits
  uint32 optflags = 0;                          // optflag bits
  uint32 traces = 0;                            // traceflag bits
  int32 tracehandle = 0;                        // TRACE TO channel
  uint32 listo = 0;                             // listoflag bits
  uint32 savedlisto = 0;                        // LISTO while EDIT runs
  uint32 edito = 0;                             // EDITO: listoflag bits
  uint32 debugflags = 0;                        // debugflag bits
  uint32 stateflags = stateflag::TRAPSIGNALS;   // stateflag bits

  // Saved positions and counters
  byte savedstart[8] = {};             // first bytes of the first line, for OLD
  int32 curcount = 0;                  // saved-position depth
  byte* savedcur[MAXSAVED] = {};       // saved token positions
  std::atomic<byte> escape{0};         // Escape pending
  std::atomic<byte> escape_enabled{1}; // Escape enabled
  std::atomic<byte> statement_poll{0}; // the per-statement hook is wanted
  int32 retcode = 0;                   // RETCODE
  int32 argcount = 0;                  // ARGC
  int32 printcount = 0;                // COUNT
  int32 printwidth = 0;                // WIDTH
  byte* lastsearch = nullptr;          // DEF scan resume position
  int32 linecount = 0;                 // line of the file being loaded

  // Variables, clock and names
  variable_record staticvars[STDVARS] = {};   // @% and A% to Z%
  variable_record* varlists[VARLISTS] = {};   // global variable hash lists
  std::atomic<int64> centiseconds{0};         // the clock
  int64 clocktime = 0;                        // the clock's start value
  char program[FNAMESIZE] = {};               // program name (SAVE, HELP)
  char filename[FNAMESIZE] = {};              // last file name (the loader)
  argument_node* arglist = nullptr;           // ARGV$(0) onwards
};

struct extension_flags {
  int32 gpio = 0;                   // the GPIO page is mapped
  byte* gpiomem = nullptr;          // the mapped page, seen as bytes
  uint32* gpiomemint = nullptr;     // the same page as registers
  std::FILE* doexec = nullptr;      // *EXEC file
  std::FILE* dospool = nullptr;     // *SPOOL file
  int32 delcandelete = 1;           // DEL is backspace
  int32 failovermode = 255;         // failover screen mode; 255 for none
  int32 int_uses_float = 0;         // INT of a large float stays a float
  int32 legacyintmaths = 0;         // integer + and - wrap round
  basic_address mode7fb = 0;        // tarvik-sdl: the teletext frame
};

extern interpreter_state basicvars;
extern extension_flags velmorflags;

// Workspace pointer <-> BASIC address.
inline byte* basicaddr(basic_address a) { return basicvars.offbase + a; }
inline basic_address basicoffset(const void* p) {
  return static_cast<basic_address>(static_cast<const byte*>(p) -
                                    basicvars.offbase);
}

#endif
