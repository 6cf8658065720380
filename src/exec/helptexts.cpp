// The HELP texts: a short text for each of 160 keywords, for LISTO and
// for @%, and the list of the keywords that have one.  The texts are sent
// to the screen as they are, each followed by a new line; the table is
// checked when it is compiled.
#include "exec/helptexts.h"

#include <cstring>
#include <string>

#include "core/errors.h"
#include "host/screen.h"

namespace {

// One HELP entry. Both pointers refer to string literals, which live for the whole run, so nothing
// here is owned or freed, and the struct stays simple enough for the table to be a compile-time
// constant that the static_asserts can walk. help_on() matches `key` and shows `text`;
// keyword_list() uses `key` and `listed`.
struct help_entry {
  // Compared whole and with case by help_on(), so it must be spelt exactly as the name that is
  // looked up, including any "$" or "(": "INKEY" and "INKEY$" are two entries, and "LEFT$(" is not
  // found under "LEFT$". In a listed entry it must also be shorter than LISTFIELD, because
  // keyword_list() pads it to that width.
  const char* key;
  // Lines are parted by CR LF and the last one has no line end, since help_on() adds it. A single
  // "%" may appear as it is, as in the text for @%, because the text is passed as an argument and
  // not as the format.
  const char* text;
  // Has no effect on help_on(): LISTO and @% have false here and can still be asked for by name,
  // but they are left out of the list and of the count in LISTED_KEYWORDS.
  bool listed;  // named in the keyword list of HELP "."
};

// Held apart from the table because two entries, COLOUR and COLOR, point to it, so both spellings
// show the same text and one edit changes both. texts_as_shown() checks it once through each
// entry.
constexpr const char* colour_text =
     "COLOUR <number>: statement sets the text colour (add 128 for the background).\r\n"
     "COLOUR <colour>,<red>,<green>,<blue>: sets the palette entry of a colour.\r\n"
     "COLOUR [OF <red>,<green>,<blue>] [ON <red>,<green>,<blue>]: sets the colours\r\n"
     "by their red, green and blue parts.";

// The order of the entries is the order in which HELP "." shows the keywords. It is only roughly
// alphabetical (AUTO comes before APPEND, COLOUR before COLOR, NEXT before NEW), so a lookup has
// to scan from the start and cannot halve the table. Should a key occur twice, the scan stops at
// the first one. Adding or removing a listed entry means changing LISTED_KEYWORDS as well, or the
// program does not compile.
constexpr help_entry help_table[] = {
    {"ABS",
     "This function gives the absolute (positive) value of a number: ABS(<number>).", true},
    {"ACS",
     "This function gives the arc cosine of a number in radians: ACS(<number>).\r\n"
     "<number> must lie between -1 and 1.", true},
    {"ADVAL",
     "ADVAL(<number>): function gives analogue and buffer information.\r\n"
     "Velmor Tarvik has no analogue ports: ADVAL(-1) gives the number of keys waiting\r\n"
     "in the keyboard buffer and the other buffer numbers give 0.", true},
    {"AND",
     "<value> AND <value>: logical or bitwise AND operator.\r\n"
     "Each bit of the result is set when the bits of both values are set.", true},
    {"ASC",
     "This function gives the character code of the first character of a string:\r\n"
     "ASC(<string>). It gives -1 for an empty string.", true},
    {"ASN",
     "This function gives the arc sine of a number in radians: ASN(<number>).\r\n"
     "<number> must lie between -1 and 1.", true},
    {"ATN",
     "This function gives the arc tangent of a number in radians: ATN(<number>).", true},
    {"AUTO",
     "This command generates line numbers for typing in a program.\r\n"
     "AUTO [<base number>[,<step size>]]", true},
    {"APPEND",
     "This command is not implemented in Velmor Tarvik. In ARM BBC BASIC, this\r\n"
     "command appends a file to the program and renumbers the new lines.", true},
    {"BEAT",
     "This function gives the current beat number of the sound system: BEAT.", true},
    {"BEATS",
     "BEATS <number>: statement sets the number of beats in a bar of the sound\r\n"
     "system. As a function, BEATS gives the current number of beats in a bar.", true},
    {"BGET",
     "This function gives the next byte from the specified channel: BGET#<channel>.\r\n"
     "<channel> is a file or network stream handle opened with OPENIN or OPENUP.\r\n"
     "This function returns -1 if no data is available on a network stream, and\r\n"
     "-2 if the network connection has been closed remotely.", true},
    {"BPUT",
     "BPUT#<channel>,<number>: statement writes a byte to a channel.\r\n"
     "BPUT#<channel>,<string>[;]: writes the characters of the string, followed by a\r\n"
     "newline unless the string ends with ';'. <channel> is a file or network stream\r\n"
     "handle opened with OPENOUT or OPENUP.", true},
    {"CALL",
     "CALL <address>[,<parameters>]: statement calls machine code at <address>.\r\n"
     "Velmor Tarvik cannot run machine code: only the addresses of a few operating\r\n"
     "system entry points (such as OS_WriteC) are recognised and emulated.", true},
    {"CASE",
     "CASE <expression> OF: statement starts a multi-way choice. Each WHEN line that\r\n"
     "follows gives values to compare with; OTHERWISE catches anything else and\r\n"
     "ENDCASE ends the statement.", true},
    {"CHAIN",
     "CHAIN <filename>: statement loads a program and runs it.", true},
    {"CHR$",
     "This function gives a string of one character with the given code:\r\n"
     "CHR$<number>.", true},
    {"CIRCLE",
     "CIRCLE [FILL] <x>,<y>,<radius>: statement draws a circle, or a filled one,\r\n"
     "centred on <x>,<y>.", true},
    {"CLEAR",
     "CLEAR: statement removes all variables, arrays and procedure and function\r\n"
     "definitions of the program.", true},
    {"CLG",
     "CLG: statement clears the graphics window to the graphics background colour.", true},
    {"CLOSE",
     "CLOSE#<channel>: statement closes a file or network stream channel.\r\n"
     "CLOSE#0 closes every open channel.", true},
    {"CLS",
     "CLS: statement clears the text window to the text background colour.", true},
    {"COLOUR", colour_text, true},
    {"COLOR", colour_text, true},
    {"COS",
     "This function gives the cosine of an angle in radians: COS(<angle>).", true},
    {"COUNT",
     "This function gives the number of characters printed since the last newline:\r\n"
     "COUNT.", true},
    {"CRUNCH",
     "CRUNCH <number>: this command is accepted for compatibility and does nothing.", true},
    {"DATA",
     "DATA <item>[,<item>...]: statement holds items that READ takes in turn.", true},
    {"DEF",
     "DEF PROC<name>[(<parameters>)] or DEF FN<name>[(<parameters>)]: statement\r\n"
     "starts the definition of a procedure or a function.", true},
    {"DEG",
     "This function converts an angle in radians to degrees: DEG(<angle>).", true},
    {"DELETE",
     "DELETE <first line>,<last line>: this command deletes a range of lines.\r\n"
     "DELETE alone deletes the whole program.", true},
    {"DIM",
     "DIM <name>(<size>[,<size>...]): statement creates an array.\r\n"
     "DIM <name> <size>: reserves a block of <size>+1 bytes of memory and sets the\r\n"
     "variable to its address.", true},
    {"DIV",
     "<number> DIV <number>: integer division operator, rounding towards zero.", true},
    {"DRAW",
     "DRAW [BY] <x>,<y>: statement draws a line to the given point, or by the given\r\n"
     "offsets with DRAW BY.", true},
    {"EDIT",
     "EDIT: this command runs the editor named by TARVIK_EDITOR, EDITOR or VISUAL on\r\n"
     "the program. EDIT <line number>: edits one line with the line editor.\r\n"
     "EDITO <option> sets the LISTO options used for the editor's copy.", true},
    {"ELLIPSE",
     "ELLIPSE [FILL] <x>,<y>,<major>,<minor>[,<angle>]: statement draws an ellipse,\r\n"
     "or a filled one, centred on <x>,<y>.", true},
    {"ELSE",
     "ELSE: part of IF ... THEN ... ELSE, or of a multi-line IF that ends with ENDIF.\r\n"
     "In ON ... GOTO and ON ... GOSUB, ELSE gives what to do when the number is out\r\n"
     "of range.", true},
    {"END",
     "END: statement ends the program.\r\n"
     "As a function, END gives the address of the end of the variables.", true},
    {"ENDCASE",
     "ENDCASE: statement ends a CASE statement.", true},
    {"ENDIF",
     "ENDIF: statement ends a multi-line IF statement.", true},
    {"ENDPROC",
     "ENDPROC: statement returns from a procedure.", true},
    {"ENDWHILE",
     "ENDWHILE: statement ends a WHILE loop.", true},
    {"ENVELOPE",
     "ENVELOPE <14 numbers>: statement defines a sound envelope.\r\n"
     "Velmor Tarvik reads the numbers and does nothing else with them.", true},
    {"EOF",
     "This function tells whether the end of a file has been reached: EOF#<channel>.\r\n"
     "It gives TRUE at the end of a file, or, for a network stream handle, when no\r\n"
     "data is waiting.", true},
    {"EOR",
     "<value> EOR <value>: logical or bitwise exclusive OR operator.", true},
    {"ERL",
     "This function gives the number of the line at which the last error happened:\r\n"
     "ERL.", true},
    {"ERR",
     "This function gives the number of the last error: ERR.", true},
    {"ERROR",
     "ERROR <number>,<message>: statement raises an error of your own.\r\n"
     "ON ERROR <statements>: sets the statements to run when an error occurs.", true},
    {"EVAL",
     "This function evaluates a string as an expression and gives its value:\r\n"
     "EVAL(<string>).", true},
    {"EXP",
     "This function gives e raised to the power of a number: EXP(<number>).", true},
    {"EXT",
     "This function gives the length of an open file: EXT#<channel>.\r\n"
     "EXT#<channel>=<length> sets it. Network stream handles have no length.", true},
    {"FALSE",
     "This function gives the value FALSE, which is 0.", true},
    {"FILL",
     "FILL [BY] <x>,<y>: statement flood-fills the area around the given point with\r\n"
     "the graphics foreground colour.", true},
    {"FN",
     "FN<name>[(<parameters>)]: calls a function defined by DEF FN<name>.\r\n"
     "The function ends with =<value>, which gives its result.", true},
    {"FOR",
     "FOR <variable>=<start> TO <end> [STEP <step>]: statement starts a loop that\r\n"
     "ends with NEXT.", true},
    {"GCOL",
     "GCOL [<action>,]<colour>: statement sets the graphics colour and plot action.\r\n"
     "GCOL <red>,<green>,<blue> sets it by its red, green and blue parts.", true},
    {"GET",
     "This function waits for a key to be pressed and gives its code: GET.", true},
    {"GET$",
     "This function waits for a key to be pressed and gives it as a string: GET$.\r\n"
     "GET$#<channel> reads a line of text from a file or network stream handle.", true},
    {"GOSUB",
     "GOSUB <line number>: statement calls a subroutine; RETURN comes back.", true},
    {"GOTO",
     "GOTO <line number>: statement continues the program at the given line.", true},
    {"HELP",
     "HELP <keyword>: this command shows help on a keyword given in quotes.\r\n"
     "HELP \".\" lists the keywords that help is available on.", true},
    {"HIMEM",
     "This pseudo-variable gives or sets the top of the memory used by Basic: HIMEM.", true},
    {"IF",
     "IF <condition> THEN <statements> [ELSE <statements>]: statement runs statements\r\n"
     "when a condition holds. With THEN at the end of the line the IF goes on over\r\n"
     "several lines and ends with ENDIF.", true},
    {"INKEY",
     "INKEY 0 to 32767: function waits <number> centiseconds to read character.\r\n"
     "INKEY -127 to -1: function checks specific key for TRUE|FALSE.\r\n"
     "INKEY -255 to -128: Not supported.\r\n"
     "INKEY -256: function gives operating system number.", true},
    {"INKEY$",
     "INKEY$(<time>): function waits up to <time> centiseconds for a key and gives\r\n"
     "it as a string, or the empty string when no key was pressed.", true},
    {"INPUT",
     "INPUT [<prompt>,]<variable>[,<variable>...]: statement reads values typed in.\r\n"
     "INPUT#<channel>,<variable>...: reads values from a file or network stream\r\n"
     "handle. INPUT LINE reads a whole line.", true},
    {"INSTALL",
     "INSTALL <filename>: this command loads a library that stays in memory until\r\n"
     "the interpreter ends. Its procedures and functions can be called by programs.", true},
    {"INSTR(",
     "This function gives the position of one string in another: INSTR(<string>,\r\n"
     "<substring>[,<start>]). It gives 0 when the substring is not found.", true},
    {"INT",
     "This function gives the largest integer not greater than a number:\r\n"
     "INT(<number>).", true},
    {"LEFT$(",
     "This function gives the leftmost characters of a string: LEFT$(<string>[,<n>]).\r\n"
     "LEFT$(<string$>[,<n>])=<string> replaces them.", true},
    {"LEN",
     "This function gives the length of a string: LEN(<string>).", true},
    {"LET",
     "LET <variable>=<expression>: statement assigns a value to a variable.\r\n"
     "LET is optional.", true},
    {"LIBRARY",
     "LIBRARY <filename>: statement loads a library of procedures and functions\r\n"
     "into the program's memory. LIBRARY LOCAL declares the library's own variables.", true},
    {"LINE",
     "LINE <x1>,<y1>,<x2>,<y2>: statement draws a line between two points.\r\n"
     "LINE INPUT reads a whole line of text.", true},
    {"LIST",
     "LIST [<first line>][,<last line>]: this command lists the program, or a range\r\n"
     "of its lines. LISTO sets how the lines are listed.", true},
    {"LISTIF",
     "LISTIF <text>: this command lists the lines of the program that contain the\r\n"
     "text.", true},
    {"LN",
     "This function gives the natural logarithm of a number: LN(<number>).", true},
    {"LOAD",
     "LOAD <filename>: this command loads a program, replacing the one in memory.", true},
    {"LOCAL",
     "LOCAL <variable>[,<variable>...]: statement makes variables local to a\r\n"
     "procedure or function. LOCAL ERROR keeps the error handler of the caller.", true},
    {"LOG",
     "This function gives the base 10 logarithm of a number: LOG(<number>).", true},
    {"LOMEM",
     "This pseudo-variable gives or sets the start of the program's variables: LOMEM.", true},
    {"LVAR",
     "LVAR [<letter>]: this command lists the variables, arrays, procedures and\r\n"
     "functions of the program, or those starting with the given letter.\r\n"
     "LVAR \"<library>\" lists the variables of a library.", true},
    {"MID$(",
     "This function gives part of a string: MID$(<string>,<start>[,<length>]).\r\n"
     "MID$(<string$>,<start>[,<length>])=<string> replaces that part.", true},
    {"MOD",
     "<number> MOD <number>: operator gives the remainder of an integer division.", true},
    {"MODE",
     "MODE <number>: statement changes the screen mode. MODE <width>,<height>,<bits>\r\n"
     "chooses a mode by its size and colour depth.\r\n"
     "As a function, MODE gives the current screen mode.", true},
    {"MOUSE",
     "MOUSE <x>,<y>,<buttons>: statement reads the position of the mouse and the\r\n"
     "state of its buttons. MOUSE ON and MOUSE OFF show and hide the pointer.", true},
    {"MOVE",
     "MOVE [BY] <x>,<y>: statement moves the graphics cursor to the given point, or\r\n"
     "by the given offsets with MOVE BY.", true},
    {"NEXT",
     "NEXT [<variable>]: statement ends a FOR loop.", true},
    {"NEW",
     "NEW [<size>]: this command removes the program and its variables. With a size,\r\n"
     "it also changes the memory available for Basic programs to <size> bytes.", true},
    {"NOT",
     "NOT <value>: operator inverts every bit of a value; NOT TRUE is FALSE.", true},
    {"OF",
     "OF: part of CASE <expression> OF, and of COLOUR OF.", true},
    {"OFF",
     "OFF: turns the text cursor off. It is also part of TRACE OFF and ON ERROR OFF.", true},
    {"OLD",
     "OLD: this command brings back the program that NEW removed, when nothing has\r\n"
     "been typed in since.", true},
    {"ON",
     "ON <number> GOTO|GOSUB|PROC <targets> [ELSE <statement>]: statement goes to\r\n"
     "the target chosen by the number. ON turns the text cursor on; ON ERROR sets an\r\n"
     "error handler.", true},
    {"OPENIN",
     "Open for Input: the function opens a file for reading and gives its handle.\r\n"
     "This function can also open a TCP network socket, using the filename syntax of\r\n"
     "OPENIN(\"ip0:<hostname>:<port>\") - use ip4: for IPv4 only or ip6: for IPv6 only.", true},
    {"OPENOUT",
     "Open for Output: the function creates a file for writing and gives its handle.", true},
    {"OPENUP",
     "Open for Update: the function opens a file for input and output.\r\n"
     "This function can also open a TCP network socket, using the filename syntax of\r\n"
     "OPENUP(\"ip0:<hostname>:<port>\") - use ip4: for IPv4 only or ip6: for IPv6 only.", true},
    {"OR",
     "<value> OR <value>: logical or bitwise OR operator.", true},
    {"ORIGIN",
     "ORIGIN <x>,<y>: statement moves the graphics origin to the given point.", true},
    {"OSCLI",
     "OSCLI <string> [TO <array$>[,<lines>]]: statement passes a command to the\r\n"
     "operating system. With TO, the output of a host command goes into the array.", true},
    {"OTHERWISE",
     "OTHERWISE: part of a CASE statement, giving the statements to run when no WHEN\r\n"
     "matched.", true},
    {"OVERLAY",
     "OVERLAY <array$>: statement names a set of libraries to load on demand.\r\n"
     "It is not supported in Velmor Tarvik.", true},
    {"PAGE",
     "This pseudo-variable gives or sets the address at which the program starts:\r\n"
     "PAGE.", true},
    {"PI",
     "This function gives the value of pi: PI.", true},
    {"PLOT",
     "PLOT <action>,<x>,<y>: statement draws points, lines and shapes by the given\r\n"
     "plot action.", true},
    {"POINT",
     "POINT <x>,<y>: statement plots a single point. POINT BY plots it relative to\r\n"
     "the graphics cursor and POINT TO moves the mouse pointer.", true},
    {"POS",
     "This function gives the column of the text cursor: POS.", true},
    {"PRINT",
     "PRINT <items>: statement prints numbers and strings on the screen; ',' moves\r\n"
     "to the next field, ';' prints nothing between items and ' starts a new line.\r\n"
     "PRINT#<channel>,<items> writes items to a file or network stream handle.", true},
    {"PROC",
     "PROC<name>[(<parameters>)]: statement calls a procedure defined by\r\n"
     "DEF PROC<name>.", true},
    {"PTR",
     "This pseudo-variable gives or sets the position in an open file: PTR#<channel>.\r\n"
     "Network stream handles have no position.", true},
    {"QUIT",
     "QUIT [<status>]: statement leaves the interpreter, with an exit status when one\r\n"
     "is given.", true},
    {"RAD",
     "This function converts an angle in degrees to radians: RAD(<angle>).", true},
    {"READ",
     "READ <variable>[,<variable>...]: statement reads items from DATA statements.", true},
    {"RECTANGLE",
     "RECTANGLE [FILL] <x>,<y>,<width>[,<height>] [TO <x>,<y>]: statement draws a\r\n"
     "rectangle, or a filled one; with TO it copies or moves part of the screen.", true},
    {"REM",
     "REM <text>: the rest of the line is a remark and is ignored.", true},
    {"RENUMBER",
     "RENUMBER [<start>[,<step>]]: this command renumbers the lines of the program\r\n"
     "and the line numbers that refer to them.", true},
    {"REPEAT",
     "REPEAT: statement starts a loop that ends with UNTIL <condition>.", true},
    {"REPORT",
     "REPORT: statement prints the message of the last error.\r\n"
     "REPORT$ gives it as a string.", true},
    {"RESTORE",
     "RESTORE [<line number>]: statement sets the line from which READ takes DATA.\r\n"
     "RESTORE +<offset> counts lines from the current one. LOCAL DATA and RESTORE\r\n"
     "DATA keep and bring back the DATA position.", true},
    {"RETURN",
     "RETURN: statement returns from a subroutine called by GOSUB.\r\n"
     "In a DEF, RETURN marks a parameter whose value goes back to the caller.", true},
    {"RIGHT$(",
     "This function gives the rightmost characters of a string:\r\n"
     "RIGHT$(<string>[,<n>]).\r\n"
     "RIGHT$(<string$>[,<n>])=<string> replaces them.", true},
    {"RND",
     "This function gives a random number: RND gives an integer, RND(1) a number\r\n"
     "from 0 to 1, RND(<n>) an integer from 1 to <n>, RND(-<n>) sets the seed.", true},
    {"RUN",
     "RUN: this command runs the program from the start. RUN <filename> loads and\r\n"
     "runs a program.", true},
    {"SAVE",
     "SAVE [<filename>]: this command saves the program as text. Without a name it\r\n"
     "uses the name after '>' in a first line REM >name, or the program's name.", true},
    {"SGN",
     "This function gives the sign of a number, -1, 0 or 1: SGN(<number>).", true},
    {"SIN",
     "This function gives the sine of an angle in radians: SIN(<angle>).", true},
    {"SOUND",
     "SOUND <channel>,<amplitude>,<pitch>,<duration>[,<after>]: statement makes a\r\n"
     "sound. SOUND ON and SOUND OFF switch the sound system on and off.", true},
    {"SPC",
     "SPC <number>: in PRINT and INPUT, prints the given number of spaces.", true},
    {"SQR",
     "This function gives the square root of a number: SQR(<number>).", true},
    {"STEP",
     "STEP <number>: part of a FOR statement, giving the amount added each time\r\n"
     "round the loop.", true},
    {"STEREO",
     "STEREO <channel>,<position>: statement sets the stereo position of a sound\r\n"
     "channel, from -127 (left) to 127 (right).", true},
    {"STOP",
     "STOP: statement stops the program with the message STOP.", true},
    {"STR$",
     "This function gives a number as a string: STR$(<number>).\r\n"
     "STR$~(<number>) gives it in hexadecimal.", true},
    {"STRING$(",
     "This function gives a string repeated a number of times:\r\n"
     "STRING$(<count>,<string>).", true},
    {"SUM",
     "This function gives the sum of the elements of an array: SUM(<array>()).\r\n"
     "SUM LEN(<array$>()) gives the total length of the strings of an array.", true},
    {"SWAP",
     "SWAP <variable>,<variable>: statement exchanges the values of two variables\r\n"
     "or two arrays.", true},
    {"SYS",
     "SYS <swi>[,<parameters>] [TO <variables>[;<flags>]]: statement calls an\r\n"
     "operating system routine by its name or number. The GPIO calls of a\r\n"
     "Raspberry Pi are among those supported.", true},
    {"TAB(",
     "TAB(<column>[,<row>]): in PRINT and INPUT, moves to the given column, or to the\r\n"
     "given position on the screen.", true},
    {"TAN",
     "This function gives the tangent of an angle in radians: TAN(<angle>).", true},
    {"TEMPO",
     "TEMPO <number>: statement sets the tempo of the sound system.\r\n"
     "As a function, TEMPO gives the current tempo.", true},
    {"TEXTLOAD",
     "TEXTLOAD <filename>: this command loads a program, like LOAD.", true},
    {"TEXTSAVE",
     "TEXTSAVE [<filename>]: this command saves the program as text, like SAVE.", true},
    {"THEN",
     "THEN: part of an IF statement, followed by the statements to run.", true},
    {"TIME",
     "This pseudo-variable gives or sets the clock in centiseconds: TIME.\r\n"
     "TIME$ gives the date and time as a string.", true},
    {"TINT",
     "TINT <action>,<tint>: statement sets the tint of a colour in 256-colour modes.\r\n"
     "As a function, TINT(<x>,<y>) gives the tint of a point.", true},
    {"TO",
     "TO: part of FOR ... TO, and of several other statements (SYS, OSCLI, POINT TO).", true},
    {"TOP",
     "This function gives the address of the end of the program: TOP.", true},
    {"TRACE",
     "TRACE ON|OFF|PROC|GOTO|RETURN|STEP|<line number>: statement shows the lines,\r\n"
     "procedures and jumps of the program as it runs.\r\n"
     "TRACE TO <filename> sends the trace to a file; TRACE CLOSE ends it.", true},
    {"TRUE",
     "This function gives the value TRUE, which is -1.", true},
    {"UNTIL",
     "UNTIL <condition>: statement ends a REPEAT loop when the condition holds.", true},
    {"USR",
     "This function calls machine code at an address and gives the result:\r\n"
     "USR(<address>).\r\n"
     "Velmor Tarvik cannot run machine code: only the addresses of a few operating\r\n"
     "system entry points are recognised and emulated.", true},
    {"VAL",
     "This function gives the number held in a string: VAL(<string>).", true},
    {"VDU",
     "VDU <number>[,|;<number>...]: statement sends characters and control\r\n"
     "codes to the screen; a number followed by ';' is sent as two bytes.", true},
    {"VOICE",
     "VOICE <channel>,<name>: statement chooses the voice of a sound channel.", true},
    {"VOICES",
     "VOICES <number>: statement sets the number of sound channels.", true},
    {"VPOS",
     "This function gives the row of the text cursor: VPOS.", true},
    {"WAIT",
     "WAIT [<time>]: statement waits for the next screen refresh, or for <time>\r\n"
     "centiseconds.", true},
    {"WHEN",
     "WHEN <value>[,<value>...]: part of a CASE statement, giving the values for\r\n"
     "which the statements that follow run.", true},
    {"WHILE",
     "WHILE <condition>: statement starts a loop that runs while the condition holds\r\n"
     "and ends with ENDWHILE.", true},
    {"WIDTH",
     "WIDTH <number>: statement sets the line length after which PRINT starts a new\r\n"
     "line; 0 means no limit.", true},
    {"LISTO",
     "LISTO <option number>. Bits mean:-\r\n"
     "0: space after line number.\r\n"
     "1: indent structure\r\n"
     "2: split lines at :\r\n"
     "3: don't list line number\r\n"
     "4: list tokens in lower case\r\n"
     "5: pause after showing 20 lines", false},
    {"@%",
     "This pseudo-variable reads or sets the number print format:\r\n"
     "PRINT @% gives a number, but LVAR and @%= use strings\r\n"
     "\"G<number>.<number>\" general format field and number of digits\r\n"
     "\"E<number>.<number>\" exponent format field and number of digits\r\n"
     "\"F<number>.<number>\" fixed format field and number of digits after '.'\r\n"
     "All parts optional. , or . in the above prints , or . as the decimal point.\r\n"
     "Leading + means @% applies to STR$ also.", false},
};

// The name that asks for the list instead of a text. help_on() tests for it before it searches the
// table, so an entry with this key could never be shown.
constexpr const char* KEYWORD_LIST = ".";
// The expected number of entries with `listed` set, compared with the real number at compile time.
// The table has two entries more than this, LISTO and @%, which are not listed. At eight to a
// line, 160 keywords fill exactly 20 lines.
constexpr int LISTED_KEYWORDS = 160;
// Together with LISTFIELD this sets the width of the list: seven padded fields of 10 and an
// unpadded eighth keyword. The longest listed keys, such as RECTANGLE and OTHERWISE, have 9
// characters, so a line takes at most 7 * 10 + 9 = 79 columns and stays within 80.
constexpr int LISTCOLUMNS = 8;
// Must be greater than the length of every listed key. A key of 10 characters would run into the
// next one, and a longer one would make the unsigned subtraction in keyword_list() wrap round to a
// huge count of spaces.
constexpr int LISTFIELD = 10;

// Counts by walking the whole table, which is possible in a constant expression because the table
// is constexpr. Its one use is the static_assert below, so the count costs nothing when the
// program runs.
constexpr int listed_count() {
  int count = 0;
  for (const help_entry& entry : help_table) count += entry.listed ? 1 : 0;
  return count;
}
// Stops the build when an entry is added, dropped or has its flag changed without the constant
// being brought into line. With a 161st listed keyword, for example, the left side gives 161 and
// compilation fails here.
static_assert(listed_count() == LISTED_KEYWORDS);

// Every text has something to show, its lines end in CR LF but the last,
// which help_on ends, and it holds no "%%": it is not a printf format, so
// one would show as two.
constexpr bool texts_as_shown() {
  // Goes through listed and unlisted entries alike, since help_on() can show either. The first
  // text that breaks a rule ends the check with false; the assert does not say which entry it was,
  // so look first at the text edited last.
  for (const help_entry& entry : help_table) {
    const char* p = entry.text;
    // An empty text has to be refused before the scan: besides having nothing to show, it would
    // leave `p` at the start of the text, and the test of p[-1] after the loop would then read in
    // front of it.
    if (*p == 0) return false;
    // Looking one character ahead inside this loop stays within the text, because `p` is never at
    // the terminating zero here and so p[1] is at worst that zero.
    for (; *p != 0; p++) {
      // Only a doubled sign is refused. In "PRINT @% gives" the "%" is followed by a space and
      // passes, while "100%%" would fail at the first of its two signs.
      if (*p == '%' && p[1] == '%') return false;
      // A CR must have its LF straight after it. This also catches a text that ends in a lone CR,
      // as p[1] is then the terminating zero.
      if (*p == '\r' && p[1] != '\n') return false;
      // The reverse of the test above: an LF must have its CR straight before it. The comparison
      // with the start of the text comes first so that p[-1] is not read when the LF is the very
      // first character; such a text is refused without looking back.
      if (*p == '\n' && (p == entry.text || p[-1] != '\r')) return false;
    }
    // `p` now stands on the terminating zero, so p[-1] is the last character of the text. "A\r\nB"
    // passes, while "A\r\n" passes the tests in the loop and fails here: help_on() adds a CR LF of
    // its own, and the text would be followed by a blank line.
    if (p[-1] == '\n') return false;
  }
  return true;
}
// Makes the rules for the texts a condition of building the program, so help_on() can send a text
// out without looking at its contents.
static_assert(texts_as_shown());

// The keyword list: a heading, then the keywords eight to a line, each but
// the last of a line in a field of ten.
std::string keyword_list() {
  // The heading carries no line end, because each line of keywords begins with its own CR LF, the
  // first one included. For the same reason the finished list ends without one, and the caller has
  // to add it.
  std::string text = "Help is available on the following keywords:";
  // The number of keywords already placed on the current line, from 0 to 7. Zero means that the
  // next keyword has to start a new line.
  int column = 0;
  for (const help_entry& entry : help_table) {
    // Skipped before `column` is looked at or changed, so an unlisted entry leaves no gap and does
    // not use up a place on the line, wherever it stands in the table.
    if (!entry.listed) continue;
    // Breaking the line before a keyword and not after the eighth means that a count that divides
    // evenly, such as 160, leaves no empty line at the end. The first line runs from ABS to AUTO,
    // and APPEND, the ninth keyword, starts the second.
    if (column == 0) text += "\r\n";
    text += entry.key;
    // The increment comes before the comparison, so `column` here includes the keyword just added.
    // The eighth one resets it to 0 and gets no padding, which keeps trailing spaces off the end
    // of a full line.
    if (++column == LISTCOLUMNS) {
      column = 0;
    } else {
      // Fills the field up to its full width: "ABS" gets 10 - 3 = 7 spaces and "RECTANGLE" gets 1,
      // so that the next keyword starts at a multiple of 10. The subtraction is done in an
      // unsigned type, which is why no listed key may be longer than the field.
      text.append(LISTFIELD - std::strlen(entry.key), ' ');
    }
  }
  return text;
}

}  // namespace

// The general help, for when no keyword is asked about. The call to show_options() comes first, so
// whatever it prints stands above the hint on how to ask for more.
void help_summary() {
  show_options(true);
  // Here the text is the format string itself, unlike the entries of the table, so a "%" added to
  // it would be taken as the start of a conversion. It also ends its last line itself, as nothing
  // is printed after it.
  emulate_printf(
      "HELP can show help on a keyword, for example HELP \"MODE\". Note that the\r\n"
      "keyword must be given in quotes. HELP \".\" will list the keywords help is\r\n"
      "available on.\r\n");
}

// Shows the list for ".", the text of the entry whose key equals `name`, or a message that there
// is none; in each case the output ends with a new line. `name` must be a zero-terminated string
// and not null, since it goes straight to strcmp. The comparison is exact: "mode" does not find
// MODE, and an empty name matches no entry and gets the message.
void help_on(const char* name) {
  if (std::strcmp(name, KEYWORD_LIST) == 0) {
    // Built afresh on every request and kept in a local variable, because the call below uses the
    // string's own storage, which has to last until that call returns.
    std::string list = keyword_list();
    // Sent with its length and not through a format, so the characters of the keywords are not
    // interpreted on the way. The cast narrows size_t to the int32 passed here; at 20 lines of at
    // most 79 columns the list is far below that limit.
    emulate_vdustr(list.data(), static_cast<int32>(list.size()));
    // Ends the last line of keywords, which keyword_list() leaves open.
    emulate_printf("\r\n");
    return;
  }
  // A plain scan is enough for a table of this size that is read only when someone asks for help,
  // and it leaves the entries free to stand in the order in which they are to be listed. `listed`
  // is not tested, so HELP "LISTO" and HELP "@%" find their texts.
  for (const help_entry& entry : help_table) {
    if (std::strcmp(name, entry.key) == 0) {
      // The text goes in as the argument of "%s", so the "%" signs in the entry for @% are shown
      // and not read as conversions. The CR LF of the format closes the last line, which the texts
      // leave open.
      emulate_printf("%s\r\n", entry.text);
      // Leaving at the first match also keeps the message below from being printed after a text;
      // that line is reached only when the whole table has been searched.
      return;
    }
  }
  // The name is repeated as it was given, again through "%s", so a "%" in it is harmless to the
  // format. Unlike the texts, this message begins with a line end of its own.
  emulate_printf("\r\nNo help available for '%s'\r\n", name);
}
