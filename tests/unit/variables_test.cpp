// Variables, arrays and PROC/FN lookup: names and types, the static
// integer variables, array creation and its errors, the lazy DEF scan with
// duplicate definitions, parameter lists, and libraries.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "memory_fixture.h"
#include "core/miscprocs.h"
#include "core/tokenize.h"
#include "core/tokens.h"

namespace {

using namespace std::string_literals;

// The result points into the string's own buffer, so it lasts only as long as the string stays
// alive and unchanged. The address matters as well as the characters: find_variable tells a
// library's names from the program's by where the name lies, and a name passed through here lies
// outside any library text.
const byte* bytes(const std::string& s) {
  return reinterpret_cast<const byte*>(s.data());
}
int32 len(const std::string& s) { return static_cast<int32>(s.size()); }

using Variables = MemoryTest;

TEST_F(Variables, SuffixesMakeDifferentVariables) {
  struct {
    std::string name;
    int32 type;
  } cases[] = {
      {"abc", vartype::FLOAT},        {"abc%", vartype::INTEGER},
      {"abc$", vartype::STRING},      {"abc(", vartype::FLOATARRAY},
      {"abc%(", vartype::INTARRAY},   {"abc$(", vartype::STRARRAY},
  };
  // Records are kept in creation order so that the second loop can match made[n] with cases[n].
  std::vector<variable_record*> made;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The earlier spellings already exist here, so this shows that a suffix is part of the name:
    // once "abc" has been made, "abc%" must still be unknown.
    EXPECT_EQ(find_variable(bytes(c.name), len(c.name)), nullptr);
    variable_record* vp = create_variable(bytes(c.name), len(c.name), nullptr);
    EXPECT_EQ(vp->varentrytype, c.type);
    EXPECT_STREQ(vp->varname, c.name.c_str());
    EXPECT_EQ(vp->varowner, nullptr);
    made.push_back(vp);
  }
  // Looking up again after all six exist proves that each name leads to its own record and not to
  // the one added last.
  for (size_t n = 0; n < made.size(); n++)
    EXPECT_EQ(find_variable(bytes(cases[n].name), len(cases[n].name)), made[n])
        << cases[n].name;
}

TEST_F(Variables, NewVariablesStartEmpty) {
  variable_record* i = create_variable("n%", 2, nullptr);
  variable_record* f = create_variable("n", 1, nullptr);
  variable_record* s = create_variable("n$", 2, nullptr);
  // Creating an array's variable does not give it elements. The descriptor pointer stays null
  // until define_array has read the bounds, which is how a named but undimensioned array is
  // recognised.
  variable_record* a = create_variable("n$(", 3, nullptr);
  EXPECT_EQ(i->varentry.intvalue, 0);
  EXPECT_EQ(f->varentry.floatvalue, 0.0);
  EXPECT_EQ(s->varentry.stringvalue.stringlen, 0);
  // An empty string points at the shared nullstring, not at null, so the address is compared as
  // well as the length.
  EXPECT_EQ(s->varentry.stringvalue.stringaddr, nullstring);
  EXPECT_EQ(a->varentry.arrayvalue, nullptr);
  EXPECT_TRUE(basicvars.runflags & runflag::HAS_VARIABLES);
}

TEST_F(Variables, SquareBracketNamesTheSameArray) {
  variable_record* vp = create_variable("grid[", 5, nullptr);
  // The bracket is normalised when the record is made, so "grid[" is stored as "grid(" and lookups
  // with either bracket meet. The bare name "grid" is a different variable and stays unknown.
  EXPECT_STREQ(vp->varname, "grid(");
  EXPECT_EQ(find_variable("grid(", 5), vp);
  EXPECT_EQ(find_variable("grid[", 5), vp);
  EXPECT_EQ(find_variable("grid", 4), nullptr);
}

TEST_F(Variables, NamesAreComparedWhole) {
  // The first two names have equal length and differ only in the last character, the third is a
  // prefix of the rest, and the fourth extends the first. A comparison that stopped early or
  // ignored the length would return the wrong record for one of them.
  std::string names[] = {"a_very_long_name_1", "a_very_long_name_2",
                         "a_very_long_name", "a_very_long_name_12"};
  std::vector<variable_record*> made;
  for (const auto& n : names) made.push_back(create_variable(bytes(n), len(n), nullptr));
  for (size_t k = 0; k < made.size(); k++)
    EXPECT_EQ(find_variable(bytes(names[k]), len(names[k])), made[k]) << names[k];
  EXPECT_EQ(find_variable("a_very_long_nam", 15), nullptr);
}

// The name is the byte 0xCD followed by 'a'. As a signed byte 0xCD is 205 - 256 = -51, which is
// what enters the hash. The literal is written in two pieces because 'a' is a hex digit and would
// otherwise be read as part of the escape; the same split appears in the lookups further down.
TEST_F(Variables, KeywordTokensInNamesHashAsNegativeBytes) {
  // 0 * 5 ^ -51 = -51; -51 * 5 ^ 'a' = -255 ^ 97 = -160.
  variable_record* vp = create_variable("\xCD" "a", 2, nullptr);
  EXPECT_EQ(vp->varhash, -160);
  // The list is chosen by the low six bits of the hash, which stay in range for a negative value:
  // -160 = -3 * 64 + 32, so this is list 32.
  EXPECT_EQ(basicvars.varlists[-160 & 63], vp);
}

// create_variable does not look for an existing record of the same name. It links the new one in
// front, and a search from the head then meets the newest first. The results for duplicate DEFs
// below rest on this.
TEST_F(Variables, NewRecordsGoToTheHeadOfTheirList) {
  variable_record* first = create_variable("x", 1, nullptr);
  variable_record* second = create_variable("x", 1, nullptr);
  EXPECT_EQ(second->varflink, first);
  EXPECT_EQ(find_variable("x", 1), second);
}

TEST_F(Variables, StaticIntegersStartAsZeroWithAtPercentSet) {
  // Filling every entry with 77 first means the zeros checked below must come from init_staticvars
  // and not from memory that was already clear.
  for (auto& vp : basicvars.staticvars) vp.varentry.intvalue = 77;
  init_staticvars();
  EXPECT_EQ(basicvars.staticvars[0].varentry.intvalue, 0x90A);
  EXPECT_STREQ(basicvars.staticvars[0].varname, "@%");
  for (int n = 1; n < STDVARS; n++) {
    EXPECT_EQ(basicvars.staticvars[n].varentry.intvalue, 0) << n;
    EXPECT_EQ(basicvars.staticvars[n].varentrytype, vartype::INTEGER);
    // Entry 0 is "@%", so the letters are shifted by one: entry 1 is "A%" and entry 3 is "C%".
    EXPECT_EQ(basicvars.staticvars[n].varname, std::string(1, char('A' + n - 1)) + "%");
  }
  basicvars.staticvars[3].varentry.intvalue = 5;
  // Clearing the variable lists leaves the static integers alone, so C% keeps its 5.
  clear_varlists();
  EXPECT_EQ(basicvars.staticvars[3].varentry.intvalue, 5);
}

TEST_F(Variables, ClearVarlistsForgetsEverything) {
  create_variable("x", 1, nullptr);
  library_record lib{};
  // The address of lib serves here just as a pointer that is not null. It is cast to unrelated
  // types, so nothing may follow it; the checks below only ask whether it has been reset.
  lib.deflist = reinterpret_cast<library_def_entry*>(&lib);
  lib.varlists[5] = reinterpret_cast<variable_record*>(&lib);
  // The two library lists are treated differently: the head of liblist is dropped, while a library
  // on installist has its own DEF list and variable lists emptied.
  basicvars.installist = &lib;
  library_record heaplib{};
  basicvars.liblist = &heaplib;
  // Places the DEF scan at the end of the program, as if every line had been read, so that its
  // return to the start can be seen.
  basicvars.lastsearch = basicvars.top;
  clear_varlists();
  EXPECT_EQ(find_variable("x", 1), nullptr);
  EXPECT_FALSE(basicvars.runflags & runflag::HAS_VARIABLES);
  EXPECT_EQ(basicvars.liblist, nullptr);
  EXPECT_EQ(basicvars.lastsearch, basicvars.start);
  EXPECT_EQ(lib.deflist, nullptr);
  EXPECT_EQ(lib.varlists[5], nullptr);
  // lib is a local of this test, so the global list must let go of it before it is destroyed.
  basicvars.installist = nullptr;
}

// ---------------------------------------------------------------------------
// Arrays
// ---------------------------------------------------------------------------

class Arrays : public MemoryTest {
 protected:
  // Held in the fixture because basicvars.current still points into it after dim returns. The next
  // call to dim refills it, which ends the use of earlier pointers into it.
  std::vector<byte> bounds;
  // Reads the bounds list `tokens` (executable-part bytes after the "(")
  // for a new array of that name.
  variable_record* dim(const std::string& name, const std::string& tokens,
                       bool local = false) {
    // The record is made before the bounds are read. If define_array raises an error, the variable
    // therefore remains, with a null descriptor, as the error tests check.
    variable_record* vp = create_variable(bytes(name), len(name), nullptr);
    bounds.assign(tokens.begin(), tokens.end());
    // The zero ends the token line. A list with no closing bracket runs into it and is reported as
    // an error instead of being read past the buffer.
    bounds.push_back(0);
    basicvars.current = bounds.data();
    define_array(vp, local);
    return vp;
  }
  // Address of the closing zero, where basicvars.current must stand once the bounds and their
  // bracket have been consumed.
  const byte* after_bounds() const { return bounds.data() + bounds.size() - 1; }
};

// The byte after \x12 is one less than the bound: \x12\x02 gives 3, hence the size 4 expected
// below, and \x12\x01 gives 2, hence the size 3.
const std::string ONE = "\x11", THREE = "\x12\x02"s, ZERO = "\x10";
// Writes the value with its lowest byte first: 999 is 0x3E7 and becomes \x13 E7 03 00 00. The
// result usually contains zero bytes, so it has to be copied by its length, as dim does with
// iterators, and not as a C string.
std::string int32_token(int32 v) {
  std::string s = "\x13";
  for (int b = 0; b < 4; b++) s += static_cast<char>(v >> (8 * b));
  return s;
}

TEST_F(Arrays, SizesAreBoundsPlusOneInRowMajorOrder) {
  // A bound is the highest index, so each size is one more. The last case has bounds 999, 1 and 0,
  // giving sizes 1000, 2 and 1 and 1000 * 2 * 1 = 2000 elements. A bound of 0 is valid and gives
  // one element, and "]" closes the list as well as ")".
  struct {
    std::string tokens;
    std::vector<int32> sizes;
    int32 count;
  } cases[] = {
      {THREE + ")", {4}, 4},
      {ZERO + ")", {1}, 1},
      {"\x12\x01"s + "," + THREE + ")", {3, 4}, 12},
      {"\x12\x01"s + "," + THREE + "]", {3, 4}, 12},
      {int32_token(999) + "," + ONE + "," + ZERO + ")", {1000, 2, 1}, 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.sizes));
    // Each case makes another record called "a%(", so no array is dimensioned twice.
    variable_record* vp = dim("a%(", c.tokens);
    array_descriptor* ap = vp->varentry.arrayvalue;
    ASSERT_NE(ap, nullptr);
    EXPECT_EQ(ap->dimcount, static_cast<int32>(c.sizes.size()));
    EXPECT_EQ(ap->arrsize, c.count);
    for (size_t d = 0; d < c.sizes.size(); d++) EXPECT_EQ(ap->dimsize[d], c.sizes[d]);
    EXPECT_EQ(basicvars.current, after_bounds());
  }
}

TEST_F(Arrays, TenDimensionsAreTheMost) {
  std::string ten;
  // Nine bounds with their commas; the last ONE added below makes ten. Each dimension has size 2,
  // so the array has 2 to the power 10 = 1024 elements. The failing call adds an eleventh bound.
  for (int d = 0; d < 9; d++) ten += ONE + ",";
  variable_record* vp = dim("a(", ten + ONE + ")");
  EXPECT_EQ(vp->varentry.arrayvalue->dimcount, 10);
  EXPECT_EQ(vp->varentry.arrayvalue->arrsize, 1024);
  EXPECT_EQ(error_text([&] { dim("b(", ten + ONE + "," + ONE + ")"); }),
            "Array 'b()' has too many dimensions");
}

TEST_F(Arrays, BoundErrorsNameTheArray) {
  // The first case negates a token, so a bound is evaluated as an expression, while the second
  // holds the negative number in the token itself. The last two end a bound with a wrong separator
  // and with the end of the line.
  struct {
    std::string name, tokens, message;
  } cases[] = {
      {"a(", "-" + ONE + ")", "Dimension of array 'a()' is negative"},
      {"neg%(", THREE + "," + int32_token(-5) + ")",
       "Dimension of array 'neg%()' is negative"},
      {"a(", THREE + ";", "',' or ')' expected"},
      {"a$(", THREE, "',' or ')' expected"},
  };
  for (const auto& c : cases) {
    byte* top = basicvars.vartop;
    EXPECT_EQ(error_text([&] { dim(c.name, c.tokens); }), c.message) << c.name;
    // Some names occur in more than one case; the lookup returns the record just made, since new
    // ones go to the head of the list.
    variable_record* vp = find_variable(bytes(c.name), len(c.name));
    ASSERT_NE(vp, nullptr);
    EXPECT_EQ(vp->varentry.arrayvalue, nullptr);
    EXPECT_LE(basicvars.vartop - top, 64) << "only the record and its name";
  }
}

// Element counts and byte sizes beyond the workspace are refused before
// anything is allocated; a 32-bit product would wrap to a small block.
TEST_F(Arrays, ArraysLargerThanMemoryAreRefusedWithoutWrapping) {
  std::string big = int32_token(65535);
  // In the first case 65536 * 65536 is 2 to the power 32, which is 0 in 32 bits. In the second the
  // bound plus one already exceeds INT32_MAX. The third, 65536 * 65537 * 2, would wrap to 131072
  // elements. The string case has a modest count but too many bytes, and the last product, 65537
  // to the power 4, exceeds even 64 bits, so the check cannot wait until all sizes are multiplied.
  struct {
    std::string name, tokens;
  } cases[] = {
      {"a%(", big + "," + big + ")"},
      {"a%(", int32_token(INT32_MAX) + ")"},
      {"a(", int32_token(65535) + "," + int32_token(65536) + "," + ONE + ")"},
      {"a$(", int32_token(WORKSIZE / 16) + ")"},
      {"a(", int32_token(0x10000) + "," + int32_token(0x10000) + "," +
                 int32_token(0x10000) + "," + int32_token(0x10000) + ")"},
  };
  for (const auto& c : cases) {
    byte* top = basicvars.vartop;
    // The message shows the name with both brackets, so "a%(" becomes "a%()".
    std::string shown = c.name + ")";
    EXPECT_EQ(error_text([&] { dim(c.name, c.tokens); }),
              "There is not enough memory to create array '" + shown + "'");
    EXPECT_LE(basicvars.vartop - top, 64) << "only the record and its name";
  }
}

TEST_F(Arrays, ArraysBeyondTheFreeHeapAreRefused) {
  // The first array needs 1001 * 8 = 8008 bytes for its elements, more than the limit, although it
  // is far below the workspace size. The second needs 401 * 8 = 3208 and fits, which also shows
  // that the refused attempt did not use up the heap.
  limit_heap(4000);
  byte* top = basicvars.vartop;
  EXPECT_EQ(error_text([&] { dim("a(", int32_token(1000) + ")"); }),
            "There is not enough memory to create array 'a()'");
  EXPECT_LE(basicvars.vartop - top, 64) << "only the record and its name";
  variable_record* vp = dim("b(", int32_token(400) + ")");
  EXPECT_EQ(vp->varentry.arrayvalue->arrsize, 401);
}

TEST_F(Arrays, ElementsStartAsZeroOrTheNullString) {
  // Dirties the memory the next array will be taken from, so that zeros found there were written
  // by define_array. It is repeated before each array because vartop moves up with every
  // allocation.
  std::memset(basicvars.vartop, 0xA5, 4096);
  variable_record* i = dim("i%(", THREE + ")");
  std::memset(basicvars.vartop, 0xA5, 4096);
  variable_record* f = dim("f(", THREE + ")");
  std::memset(basicvars.vartop, 0xA5, 4096);
  variable_record* s = dim("s$(", THREE + ")");
  for (int n = 0; n < 4; n++) {
    EXPECT_EQ(static_cast<int32*>(i->varentry.arrayvalue->arraystart)[n], 0);
    EXPECT_EQ(static_cast<double*>(f->varentry.arrayvalue->arraystart)[n], 0.0);
    auto* e = static_cast<string_descriptor*>(s->varentry.arrayvalue->arraystart);
    EXPECT_EQ(e[n].stringlen, 0);
    EXPECT_EQ(e[n].stringaddr, nullstring);
  }
}

TEST_F(Arrays, FloatElementsAreEightByteAlignedWhereverTheHeapTopIs) {
  // Pass 0 starts with the heap top on a multiple of 8 and pass 1 with it off one; allocmem(4)
  // moves it when it is not already as wanted. Both are tried because the record and name are
  // allocated first and an array may begin at either kind of address.
  for (int shift = 0; shift < 2; shift++) {
    if (shift == 1 && reinterpret_cast<std::uintptr_t>(basicvars.vartop) % 8 == 0)
      allocmem(4);
    if (shift == 0 && reinterpret_cast<std::uintptr_t>(basicvars.vartop) % 8 != 0)
      allocmem(4);
    for (bool local : {false, true}) {
      variable_record* vp = dim("f(", THREE + ")", local);
      void* start = vp->varentry.arrayvalue->arraystart;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(start) % 8, 0u) << shift << local;
      // A bound of 3 gives elements 0 to 3. Writing the last one checks that any padding for
      // alignment was added to the block and not taken from the elements.
      static_cast<double*>(start)[3] = 1.5;  // the last element is inside
    }
  }
}

// The stack grows downwards, so a new local array must lie between the lowered stacktop and the
// old one. Both the descriptor and the elements are there; the variable record and its name still
// come from the heap.
TEST_F(Arrays, LocalArraysLiveOnTheStack) {
  byte* heaptop = basicvars.vartop;
  byte* stacktop = basicvars.stacktop;
  variable_record* vp = dim("loc%(", THREE + ")", true);
  byte* heapafter = basicvars.vartop;
  array_descriptor* ap = vp->varentry.arrayvalue;
  auto* start = static_cast<byte*>(ap->arraystart);
  EXPECT_GE(reinterpret_cast<byte*>(ap), basicvars.stacktop);
  EXPECT_LT(reinterpret_cast<byte*>(ap), stacktop);
  EXPECT_GE(start, basicvars.stacktop);
  // Four int32 elements take 16 bytes, so their end may touch the old stack top but not pass it.
  EXPECT_LT(start + 16, stacktop + 1);
  // The item on top of the stack carries a tag, and string arrays get a different one from numeric
  // arrays.
  EXPECT_EQ(get_topitem(), STACK_LOCARRAY);
  EXPECT_LE(heapafter - heaptop, 64) << "only the record and its name";
  dim("locs$(", THREE + ")", true);
  EXPECT_EQ(get_topitem(), STACK_LOCSTRING);
}

TEST_F(Arrays, LocalArraysBeyondTheStackAreRefused) {
  byte* stacktop = basicvars.stacktop;
  // The bound gives (WORKSIZE - 8) / 8 elements of 8 bytes, slightly less than the whole
  // workspace. The size alone is therefore not beyond WORKSIZE; it is the room left on the stack
  // that is too small.
  EXPECT_EQ(error_text([&] { dim("big(", int32_token((WORKSIZE - 8) / 8 - 1) + ")", true); }),
            "There is not enough memory to create array 'big()'");
  // A refused array must leave the stack exactly as it was, with no partly made item on it.
  EXPECT_EQ(basicvars.stacktop, stacktop);
}

TEST_F(Arrays, ArrayOfAWrongTypeIsAnInternalFault) {
  variable_record* vp = create_variable("x", 1, nullptr);
  // The bounds are the valid list "3)", so the variable's plain float type is the sole reason for
  // the failure. Only part of the message is compared.
  bounds.assign({0x12, 0x02, ')', 0});
  basicvars.current = bounds.data();
  EXPECT_NE(error_text([&] { define_array(vp, false); }).find(" in variables"),
            std::string::npos);
}

// ---------------------------------------------------------------------------
// PROC and FN definitions in the program
// ---------------------------------------------------------------------------

const line_item DEF = text("\x9A"), COLON = text(":"), BLANK = src(" ");
const line_item ENDPROC = text("\xA6"), PRINT = text("\xCC");
// The byte in front of the name separates the two kinds: \xCD for PROC and \xAD for FN. Lookups
// pass the same byte as the first character of the name, so PROCx and FNx are different entries.
line_item proc(const std::string& n) { return fnproc("\xCD" + n); }
line_item fn(const std::string& n) { return fnproc("\xAD" + n); }

class Definitions : public MemoryTest {
 protected:
  std::vector<byte*> lines;  // the installed lines, in order

  void program(const std::vector<std::vector<byte>>& text) {
    install_program(text);
    lines.clear();
    // A line holds its number in bytes 0 and 1 and its length in bytes 2 and 3, low byte first.
    // Adding the length leads to the next line, and a high number byte of 0xFF marks the end line.
    for (byte* line = basicvars.start; line[1] != 0xFF;
         line += line[2] | line[3] << 8)
      lines.push_back(line);
  }
  // Bytes 4 and 5 give the offset from the start of the line to its executable tokens, which
  // follow the source text.
  static byte* exec_of(byte* line) { return line + (line[4] | line[5] << 8); }
  // The body of the DEF in `line` when it follows "DEF PROCx:" directly.
  byte* body_after_colon(int index) { return exec_of(lines[index]) + 1 + 5 + 1; }

  // find_fnproc, unlike find_variable, may go on scanning the program and changes what it finds,
  // so the order of calls to this helper matters in the tests.
  static variable_record* find(const std::string& name) {
    return find_fnproc(bytes(name), len(name));
  }
};

// The program "10 PROCa / 20 PROCb / 30 PROCa / 40 END / 50 DEF PROCa ...
// first / 60 DEF PROCa ... second / 70 DEF PROCb", seen from the lookups
// its three calls make in turn.
TEST_F(Definitions, DuplicateDefsFollowTheScanAndHeadInsertion) {
  program({
      make_line(50, {DEF, BLANK, proc("a"), COLON, PRINT, COLON, ENDPROC}),
      make_line(60, {DEF, BLANK, proc("a"), COLON, PRINT, COLON, ENDPROC}),
      make_line(70, {DEF, BLANK, proc("b"), COLON, ENDPROC}),
  });
  variable_record* first = find("\xCD" "a");
  EXPECT_EQ(first->varentrytype, vartype::PROC);
  // The body lies 7 bytes into the executable part: 1 for DEF, 5 for the PROC token and 1 for the
  // colon. The blank is source text and adds nothing.
  EXPECT_EQ(first->varentry.fnprocvalue->fnprocaddr, body_after_colon(0));
  EXPECT_EQ(basicvars.lastsearch, lines[1]);
  variable_record* b = find("\xCD" "b");
  EXPECT_EQ(b->varentry.fnprocvalue->fnprocaddr, body_after_colon(2));
  variable_record* second = find("\xCD" "a");
  EXPECT_NE(second, first);
  EXPECT_EQ(second->varentrytype, vartype::PROC);
  EXPECT_EQ(second->varentry.fnprocvalue->fnprocaddr, body_after_colon(1));
  EXPECT_EQ(find("\xCD" "b"), b);
}

// The same program as the tokeniser stores it: each call that is looked up
// afresh finds the newest record of the name.
TEST_F(Definitions, DuplicateDefsInATokenisedProgram) {
  const char* text[] = {
      "10 PROCa", "20 PROCb", "30 PROCa", "40 END",
      "50 DEF PROCa: PRINT \"first\": ENDPROC",
      "60 DEF PROCa: PRINT \"second\": ENDPROC", "70 DEF PROCb: ENDPROC"};
  std::vector<std::vector<byte>> lines;
  for (const char* t : text) {
    // The buffer is reused for each line, so the tokenised bytes are copied out by the length
    // stored in bytes 2 and 3.
    byte buffer[MAXLINELEN];
    tokenize(t, buffer, true);
    lines.emplace_back(buffer, buffer + (buffer[2] | buffer[3] << 8));
  }
  program(lines);
  const char* calls[] = {"\xCD" "a", "\xCD" "b", "\xCD" "a"};
  int32 bodylines[] = {50, 70, 60};
  for (int n = 0; n < 3; n++) {
    variable_record* vp = find(calls[n]);
    byte* body = vp->varentry.fnprocvalue->fnprocaddr;
    // Turns the body address back into the line holding it, so the expected values can be line
    // numbers instead of offsets.
    byte* line = find_linestart(body);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line[0] | line[1] << 8, bodylines[n]) << n;
    EXPECT_EQ(*body, n == 1 ? tok::ENDPROC : tok::PRINT);
  }
}

TEST_F(Definitions, ScanRegistersEveryDefItPasses) {
  program({
      make_line(10, {DEF, proc("one"), COLON, ENDPROC}),
      make_line(20, {DEF, fn("two"), text("="), text("\x11")}),
      make_line(30, {DEF, proc("three"), COLON, ENDPROC}),
  });
  variable_record* three = find("\xCD" "three");
  EXPECT_EQ(three->varentrytype, vartype::PROC);
  EXPECT_EQ(basicvars.lastsearch, basicvars.top);
  // find_variable returns the record as the scan left it: a MARKER holding the address of the FN
  // token after DEF. The definition has not been read yet.
  variable_record* two = find_variable("\xAD" "two", 4);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->varentrytype, vartype::MARKER);
  EXPECT_EQ(two->varentry.markervalue, exec_of(lines[1]) + 1);
  // The first real lookup reads the definition and changes the marker in place, so the record's
  // address stays the same while its type becomes FN.
  EXPECT_EQ(find("\xAD" "two"), two);
  EXPECT_EQ(two->varentrytype, vartype::FN);
  // One byte for DEF and five for the FN token put the body at offset 6. It begins with the "="
  // itself.
  EXPECT_EQ(two->varentry.fnprocvalue->fnprocaddr, exec_of(lines[1]) + 6);
}

// The DEF for PROClate stands after PRINT and a colon, and the scan accepts a DEF only at the
// start of a line, so it is not found.
TEST_F(Definitions, MissingDefinitionsAreReportedByKind) {
  program({
      make_line(10, {PRINT, COLON, DEF, proc("late"), COLON, ENDPROC}),
      make_line(20, {text("\xA3")}),
  });
  EXPECT_EQ(error_text([&] { find("\xCD" "late"); }),
            "Cannot find procedure 'PROClate'");
  EXPECT_EQ(error_text([&] { find("\xAD" "f"); }), "Cannot find function 'FNf'");
  // A failed search has read every line, so the scan position rests at the end and later lookups
  // have no lines left to read.
  EXPECT_EQ(basicvars.lastsearch, basicvars.top);
}

TEST_F(Definitions, AfterClearingTheScanStartsAgain) {
  program({make_line(10, {DEF, proc("p"), COLON, ENDPROC})});
  variable_record* before = find("\xCD" "p");
  clear_varlists();
  EXPECT_EQ(basicvars.lastsearch, basicvars.start);
  // The lists are empty and the scan is back at the start, so the DEF is read again into a new
  // record. The old one can still be compared because clearing unlinks records without overwriting
  // them here.
  variable_record* after = find("\xCD" "p");
  EXPECT_NE(after, before);
  EXPECT_EQ(after->varentry.fnprocvalue->fnprocaddr,
            before->varentry.fnprocvalue->fnprocaddr);
}

TEST_F(Definitions, ABodyOnTheNextLinesSkipsEmptyOnes) {
  program({
      make_line(10, {DEF, proc("q")}),
      make_line(20, {src("\xD1 comment")}),
      make_line(30, {ENDPROC}),
      make_line(40, {DEF, proc("r"), text("("), name("x"), text(")")}),
  });
  EXPECT_EQ(find("\xCD" "q")->varentry.fnprocvalue->fnprocaddr, exec_of(lines[2]));
  EXPECT_EQ(error_text([&] { find("\xCD" "r"); }), "Syntax error");
}

TEST_F(Definitions, ParameterListsAreReadInOrder) {
  // The \xD5 before y adds RETURNBIT to that parameter's type. Of the two closing brackets, the
  // first belongs to the array "a(" and the second ends the list.
  program({make_line(10, {DEF, proc("p"), text("("), name("x%"), text(","),
                          text("\xD5"), name("y"), text(","), name("s$"),
                          text(","), name("a("), text(")"), text(")"), COLON,
                          ENDPROC})});
  fnproc_definition* dp = find("\xCD" "p")->varentry.fnprocvalue;
  EXPECT_EQ(dp->parmcount, 4);
  EXPECT_FALSE(dp->simple);
  int32 types[] = {lvtype::INTEGER, lvtype::FLOAT + lvtype::RETURNBIT,
                   lvtype::STRING, lvtype::FLOATARRAY};
  formal_parameter* fp = dp->parmlist;
  for (int32 type : types) {
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fp->parameter.typeinfo, type);
    fp = fp->nextparm;
  }
  EXPECT_EQ(fp, nullptr);
  // Reading the parameter list creates the variables it names, including the array, which has no
  // dimensions at this point.
  EXPECT_EQ(find_variable("x%", 2)->varentrytype, vartype::INTEGER);
  EXPECT_EQ(find_variable("a(", 2)->varentrytype, vartype::FLOATARRAY);
  // This flag must not remain set once the list has been read, or it would affect later array
  // references.
  EXPECT_FALSE(basicvars.runflags & runflag::MAKE_ARRAY);
  // The body is the ENDPROC, the last token of the line.
  EXPECT_EQ(dp->fnprocaddr, lines[0] + (lines[0][2] | lines[0][3] << 8) - 2);
}

TEST_F(Definitions, OnlyOnePlainIntegerParameterIsSimple) {
  // A definition is simple when it has exactly one parameter, of integer type and without the \xD5
  // prefix. Each false case breaks one of these conditions.
  struct {
    std::vector<line_item> parms;
    bool simple;
  } cases[] = {
      {{name("n%")}, true},
      {{name("n")}, false},
      {{text("\xD5"), name("n%")}, false},
      {{name("n%"), text(","), name("m%")}, false},
      {{name("n$")}, false},
  };
  int number = 10;
  for (const auto& c : cases) {
    std::vector<line_item> items = {DEF, fn("f" + std::to_string(number)), text("(")};
    items.insert(items.end(), c.parms.begin(), c.parms.end());
    items.push_back(text(")"));
    items.push_back(text("="));
    items.push_back(text("\x11"));
    program({make_line(number, items)});
    // Empties the lists and returns the scan to the start of the program just installed, so
    // nothing from the previous case is found.
    clear_varlists();
    std::string wanted = "\xAD" "f" + std::to_string(number);
    EXPECT_EQ(find(wanted)->varentry.fnprocvalue->simple, c.simple) << number;
    number += 10;
  }
}

TEST_F(Definitions, AnUnclosedParameterListIsAnError) {
  program({make_line(10, {DEF, proc("r"), text("("), name("x"), text(";"),
                          COLON, ENDPROC})});
  EXPECT_EQ(error_text([&] { find("\xCD" "r"); }), "',' or ')' expected");
  // The error leaves the parameter reader early, so the flag has to be reset on that path too.
  EXPECT_FALSE(basicvars.runflags & runflag::MAKE_ARRAY);
}

// ---------------------------------------------------------------------------
// Libraries
// ---------------------------------------------------------------------------

// A library's text outside the workspace, as INSTALL makes it.
struct test_library {
  // Owns the bytes that record.libstart points to. The vector must not change after construction,
  // and a copied test_library would still point into the original's text.
  std::vector<byte> text;
  library_record record{};
  explicit test_library(const std::vector<std::vector<byte>>& lines) {
    for (const auto& line : lines) text.insert(text.end(), line.begin(), line.end());
    // The end line stops a walk through the library's lines, just as it does in a program.
    text.insert(text.end(), ENDLINE, ENDLINE + ENDLINESIZE);
    record.libname = const_cast<char*>("testlib");
    record.libstart = text.data();
    record.libsize = static_cast<int32>(text.size());
  }
  // Returns the address of the first match inside the library's own text. Passing that address to
  // find_variable asks for the name as the library sees it; the same characters from elsewhere
  // give the program's variable.
  const byte* find_source(const std::string& s) const {
    auto at = std::search(text.begin(), text.end(), s.begin(), s.end());
    return at == text.end() ? nullptr : &*at;
  }
};

const line_item LIBRARY_LOCAL = text("\xB7\xB9"), DIM = text("\x9B");

class Libraries : public Definitions {
 protected:
  // The test's libraries are locals and are already destroyed when this runs, so both lists are
  // emptied before the base class cleans up and could follow them.
  void TearDown() override {
    basicvars.installist = basicvars.liblist = nullptr;
    Definitions::TearDown();
  }
};

TEST_F(Libraries, LocalsAndArraysBelongToTheLibrary) {
  test_library lib({
      make_line(10, {LIBRARY_LOCAL, BLANK, name("count%"), text(","),
                     name("names$("), text(")")}),
      make_line(20, {DIM, BLANK, name("table("), text("\x12\x02)"), text(","),
                     name("grid%("), text("\x11,\x11)")}),
      make_line(30, {DEF, BLANK, proc("init"), COLON, ENDPROC}),
      make_line(40, {DIM, BLANK, name("late("), text("\x11)")}),
      make_line(50, {DEF, BLANK, fn("get"), text("="), text("\x10")}),
  });
  // The library must be on a list for an address inside its text to be recognised as belonging to
  // it.
  basicvars.installist = &lib.record;
  create_variable("count%", 6, nullptr);  // the program's own count%

  // The first search obeys the lines before the first DEF, here 10 and 20, and then lists the
  // DEFs. The PROC itself goes on the program's list without an owner, while the variables made by
  // those lines belong to the library.
  variable_record* init = search_library(&lib.record, "\xCD" "init");
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(init->varentrytype, vartype::PROC);
  EXPECT_EQ(init->varowner, nullptr);
  EXPECT_EQ(find("\xCD" "init"), init) << "now on the program's list";

  // The same six characters name two variables: the address in the library's text leads to its own
  // count%, the literal to the one created above.
  const byte* count = lib.find_source("count%");
  variable_record* local = find_variable(count, 6);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->varowner, &lib.record);
  EXPECT_NE(find_variable("count%", 6), local);
  EXPECT_EQ(find_variable("count%", 6)->varowner, nullptr);

  variable_record* names = find_variable(lib.find_source("names$("), 7);
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(names->varowner, &lib.record);
  // Declaring an array as local to the library reserves its name, but without a DIM it has no
  // descriptor.
  EXPECT_EQ(names->varentry.arrayvalue, nullptr);
  variable_record* table = find_variable(lib.find_source("table("), 6);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->varowner, &lib.record);
  EXPECT_EQ(table->varentry.arrayvalue->arrsize, 4);
  variable_record* grid = find_variable(lib.find_source("grid%("), 6);
  // Both bounds are 1, giving 2 * 2 = 4 elements.
  EXPECT_EQ(grid->varentry.arrayvalue->arrsize, 4);
  EXPECT_EQ(find_variable(lib.find_source("late("), 5), nullptr)
      << "DIM after the first DEF is not obeyed";

  // The second search uses the DEF list made by the first.
  array_descriptor* made = table->varentry.arrayvalue;
  // If the opening lines were obeyed again, the DIM would fail because table() exists. The
  // unchanged descriptor below confirms they were not.
  EXPECT_EQ(search_library(&lib.record, "\xCD" "none"), nullptr);
  EXPECT_EQ(table->varentry.arrayvalue, made);
  variable_record* get = find("\xAD" "get");
  EXPECT_EQ(get->varentrytype, vartype::FN);
}

// A library with no DEFs ends its setup with nothing to list, so an empty list must not be taken
// to mean that setup is still to be done. Otherwise the lookup of PROCy would run the DIM of t() a
// second time.
TEST_F(Libraries, ALibraryWithoutDefsIsSetUpOnce) {
  test_library arrays({make_line(10, {DIM, name("t("), text("\x11)")})});
  test_library procs({make_line(10, {DEF, proc("x"), COLON, ENDPROC}),
                      make_line(20, {DEF, proc("y"), COLON, ENDPROC})});
  // Chained in this order, the library without DEFs is searched before the one that holds the
  // procedures.
  arrays.record.libflink = &procs.record;
  basicvars.liblist = &arrays.record;
  EXPECT_EQ(find("\xCD" "x")->varentrytype, vartype::PROC);
  array_descriptor* t = find_variable(arrays.find_source("t("), 2)->varentry.arrayvalue;
  EXPECT_EQ(find("\xCD" "y")->varentrytype, vartype::PROC);
  EXPECT_EQ(find_variable(arrays.find_source("t("), 2)->varentry.arrayvalue, t);
  EXPECT_EQ(error_text([&] { find("\xCD" "z"); }), "Cannot find procedure 'PROCz'");
}

TEST_F(Libraries, ProgramFirstThenLibraryListThenInstallList) {
  test_library installed({make_line(10, {DEF, proc("x"), COLON, ENDPROC}),
                          make_line(20, {DEF, proc("y"), COLON, ENDPROC})});
  test_library loaded({make_line(10, {DEF, proc("x"), COLON, ENDPROC})});
  program({make_line(10, {DEF, proc("y"), COLON, ENDPROC})});
  basicvars.installist = &installed.record;
  basicvars.liblist = &loaded.record;
  // PROCx is in both libraries and the one on liblist wins; PROCy is in the program and the
  // installed library, and the program wins. The offset 7 is DEF, the five-byte PROC token and the
  // colon.
  EXPECT_EQ(find("\xCD" "x")->varentry.fnprocvalue->fnprocaddr,
            exec_of(loaded.text.data()) + 7);
  EXPECT_EQ(find("\xCD" "y")->varentry.fnprocvalue->fnprocaddr, body_after_colon(0));
}

TEST_F(Libraries, ErrorsInTheLinesBeforeTheFirstDef) {
  struct {
    std::vector<line_item> items;
    std::string message;
  } cases[] = {
      {{DIM, name("x"), text("\x11)")}, "Type mismatch: array wanted"},
      {{DIM, text("\x11")}, "Syntax error"},
      {{DIM, name("t("), text("\x11)"), text("\x11")}, "Syntax error"},
      {{LIBRARY_LOCAL, name("v("), text(",")}, "Missing ')'"},
      {{LIBRARY_LOCAL, name("v"), text(";")}, "Syntax error"},
      {{DIM, name("t("), text("\x11)"), text(","), name("t("), text("\x11)")},
       "Array 't()' has already been created"},
  };
  for (const auto& c : cases) {
    test_library lib({make_line(10, c.items),
                      make_line(20, {DEF, proc("p"), COLON, ENDPROC})});
    basicvars.installist = &lib.record;
    EXPECT_EQ(error_text([&] { search_library(&lib.record, "\xCD" "p"); }), c.message);
    // Each library is destroyed at the end of its pass, so it is taken off the list first.
    // Clearing the lists then removes what the failed setup left behind before the next case.
    basicvars.installist = nullptr;
    clear_varlists();
  }
}

}  // namespace
