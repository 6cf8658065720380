// The expression evaluator: priorities and grouping, the operator stack's
// limit, operands and their first-use resolution, array elements,
// indirection, the numeric and string operators and their errors.  Each
// expression is tokenised as typed and evaluated from its executable part.
#include <cstring>
#include <string>
#include <vector>

#include "exec/evaluate.h"
#include "function_fixture.h"
#include "core/miscprocs.h"
#include "exec/operands.h"

namespace {

using result = function_result;

// The evaluator's tests read where an expression stopped, so `eval` here
// takes the value of the expression that starts the text, which may go on.
class EvaluateTest : public FunctionTest {
 protected:
  result eval(const std::string& text) { return value_of(text); }

  // Gives the message of the error that evaluating `text` raises. The value itself is dropped, so
  // this helper only suits texts that are meant to fail.
  std::string fails(const std::string& text) {
    return error_text([&] { eval(text); });
  }

  // The byte at which evaluation stopped.
  static byte stopped_at() { return *basicvars.current; }

  // Points the token position at a line built by hand (for texts that
  // the tokeniser would refuse, such as unbalanced brackets).
  void start_items(const std::vector<line_item>& items) {
    // The bytes are kept in the fixture's `line`, since `current` points into them and a local
    // buffer would be gone before the evaluator read it. get_exec gives the distance from the
    // start of the line to its executable part.
    line = make_line(NOLINENO, items);
    basicvars.current = line.data() + get_exec(line.data());
  }

  // A zeroed block of BASIC memory in the heap.
  static basic_address block(int32 size) {
    // Clearing the block makes every byte that a test does not set read as zero. The result is an
    // offset, the form in which a BASIC program holds an address; basicaddr turns it back into a
    // pointer.
    byte* p = allocmem(size);
    std::memset(p, 0, static_cast<size_t>(size));
    return basicoffset(p);
  }
};

// ---------------------------------------------------------------------------
// Priorities and grouping
// ---------------------------------------------------------------------------
TEST_F(EvaluateTest, PrioritiesAndGrouping) {
  // Several of these values tell one grouping from another. 10-4-3 is 3 from the left but would be
  // 9 from the right, 7 DIV 2*2 is 3*2 = 6 because DIV and * rank equally, and 1<<2+3 is 1<<5 = 32
  // because + binds tighter than a shift. A true comparison is -1, which has all bits set, so AND
  // and OR work on truth values and on bits alike.
  const int_case cases[] = {
      {"1+2*3", 7},         {"(1+2)*3", 9},        {"10-4-3", 3},
      {"7 DIV 2*2", 6},     {"1<<2+3", 32},        {"1+1=2", -1},
      {"1=1 AND 2=2", -1},  {"1 OR 2 AND 3", 3},   {"6 EOR 3 OR 8", 13},
      {"2*3+4*5", 26},      {"1+2*3-4", 3},        {"100 DIV 10 DIV 5", 2},
      {"1+2<<1", 6},        {"3=1+2 AND 4>3", -1}, {"2+3*4=14 OR 0", -1},
      {"1+(2+(3+(4)))", 10}, {"20 MOD 7*2", 12},
  };
  for (const auto& c : cases) expect_int(eval(c.text), c.value, c.text);
  // Powers also group from the left: 2^3^2 is 8^2 = 64, not 2^9 = 512. The sign belongs to the
  // operand, so -2^2 is (-2)^2 = 4. The table is separate because ^ gives a float even for whole
  // operands.
  const float_case floats[] = {
      {"2^3^2", 64.0}, {"-2^2", 4.0}, {"2*3^2", 18.0}, {"1+2^3", 9.0},
  };
  for (const auto& c : floats) expect_float(eval(c.text), c.value, c.text);
}

TEST_F(EvaluateTest, SecondComparisonOrShiftEndsTheExpression) {
  // Comparisons and shifts do not chain: the evaluator stops in front of the second one with the
  // value so far, so 1<<2<<3 gives 4 and leaves the second << unread. AND ranks lower and does
  // carry on: 1=1 AND 2 is -1 AND 2 = 2, and the byte reached is the 0 that ends the line.
  const struct {
    const char* text;
    int32 value;
    byte stop;
  } cases[] = {
      {"1=1=1", -1, '='},
      {"1<<2<<3", 4, tok::LSL},
      {"1<2>0", -1, '>'},
      {"2+1=3<>0", -1, tok::NE},
      {"1=1 AND 2", 2, 0},
  };
  for (const auto& c : cases) {
    expect_int(eval(c.text), c.value, c.text);
    EXPECT_EQ(stopped_at(), c.stop) << c.text;
  }
}

// nested(2) is 1+2*(1+2*(1)), which is 7. At each opening bracket the + waits for the * and the *
// waits for the bracket, so every level keeps two more operators pending.
std::string nested(int depth) {
  std::string text;
  for (int n = 0; n < depth; n++) text += "1+2*(";
  text += "1";
  for (int n = 0; n < depth; n++) text += ")";
  return text;
}

TEST_F(EvaluateTest, OperatorStackHoldsNineNestedLevels) {
  // Level k yields 1+2*v.
  int32 value = 1;
  // Starting from 1, the value goes 3, 7, 15 and so on, and is 1023 after nine rounds.
  for (int n = 0; n < 9; n++) value = 1 + 2 * value;
  expect_int(eval(nested(9)), value, "nine levels");
  // oplimit less the stack's size is its lowest position, so this shows that every pending
  // operator was taken off again.
  EXPECT_EQ(basicvars.opstop, basicvars.oplimit - OPSTACKSIZE);

  // Nothing is written past the 20 slots: what follows them (the bottom
  // entry of the stack) is unchanged.
  int32* slots = basicvars.oplimit - OPSTACKSIZE;
  // The three words beyond the last slot are copied before the failing run and compared after it.
  // The error alone would not show whether something had been written there before it was raised.
  std::vector<int32> guard(slots + OPSTACKSIZE, slots + OPSTACKSIZE + 3);
  EXPECT_EQ(fails(nested(10)), "Expression is too complex to evaluate");
  EXPECT_EQ(std::vector<int32>(slots + OPSTACKSIZE, slots + OPSTACKSIZE + 3), guard);
}

TEST_F(EvaluateTest, OneOperatorLeavesTheOperatorStackAlone) {
  const int32 SENTINEL = 0x5A5A5A5A;
  // opstop[1] is the slot that the next pending operator would use, so the sentinel lasts just as
  // long as no operator is stored. Comparing opstop alone would miss a push followed by a pop.
  basicvars.opstop[1] = SENTINEL;
  int32* top = basicvars.opstop;
  expect_int(eval("3*4"), 12, "3*4");
  EXPECT_EQ(basicvars.opstop, top);
  EXPECT_EQ(basicvars.opstop[1], SENTINEL);
  // So does a chain whose operators bind ever less tightly, and one whose
  // tighter operator has plain operands; an operator that must wait for a
  // tighter one with an operand that runs code uses the slot above the
  // top, so the check above can fail.
  expect_int(eval("3*4+1-2"), 11, "3*4+1-2");
  EXPECT_EQ(basicvars.opstop[1], SENTINEL);
  // * and MOD rank equally, so this is 12 MOD 5 = 2, then 1+2-2 = 1. The + has to wait here as
  // well, but for plain operands.
  expect_int(eval("1+3*4 MOD 5-2"), 1, "1+3*4 MOD 5-2");
  EXPECT_EQ(basicvars.opstop[1], SENTINEL);
  // This case must come last, because it overwrites the sentinel and nothing sets it again. The +
  // is stored while ABS 4 is worked out, then 1+3*4 gives 13 and opstop is back where it was.
  expect_int(eval("1+3*ABS 4"), 13, "1+3*ABS 4");
  EXPECT_NE(basicvars.opstop[1], SENTINEL);
  EXPECT_EQ(basicvars.opstop, top);
}

TEST_F(EvaluateTest, FactorTakesOneOperandOnly) {
  start("2+3");
  // factor() reads a single operand with its sign and stops at the operator behind it. Brackets
  // count as one operand, so -(1+2)*4 gives -3 and stops at the *.
  factor();
  expect_int(take(), 2, "factor");
  EXPECT_EQ(stopped_at(), '+');
  start("-(1+2)*4");
  factor();
  expect_int(take(), -3, "factor");
  EXPECT_EQ(stopped_at(), '*');
}

TEST_F(EvaluateTest, IntegerReaders) {
  // The whole expression is worked out before it is converted: 2.7+1 is 3.7, which becomes 3. The
  // next case shows that conversion rounds down and not towards zero, as -0.5 becomes -1.
  start("2.7+1");
  EXPECT_EQ(eval_integer(), 3);
  start("-0.5");
  EXPECT_EQ(eval_integer(), -1);
  // eval_intfactor reads one factor where eval_integer reads an expression, so the +1 is left for
  // the caller.
  start("7+1");
  EXPECT_EQ(eval_intfactor(), 7);
  EXPECT_EQ(stopped_at(), '+');
  EXPECT_EQ(error_text([&] {
              start("\"x\"");
              eval_integer();
            }),
            "Type mismatch: number wanted");
  EXPECT_EQ(error_text([&] {
              start("3E10");
              eval_integer();
            }),
            "Number is out of range");
}

// ---------------------------------------------------------------------------
// Numeric operators
// ---------------------------------------------------------------------------
TEST_F(EvaluateTest, IntegerResults) {
  // Integer division cuts towards zero and MOD takes the sign of the left operand, so -7 DIV 2 is
  // -3 and -7 MOD 2 is -1. Float operands are rounded down first: -7.5 DIV 2 is -8 DIV 2 = -4, and
  // 1 AND -0.5 is 1 AND -1 = 1. In the shifts a count acts by its low byte: 256 works as 0 and -1
  // as 255, while 32 or more clears the result, even for a negative value shifted right.
  const int_case cases[] = {
      {"32768*65535", 2147450880},
      {"-7 DIV 2", -3},
      {"-7 MOD 2", -1},
      {"7 DIV -2", -3},
      {"7 MOD -2", 1},
      {"-7.5 DIV 2", -4},
      {"7.9 MOD 4", 3},
      {"&80000000 DIV 1", INT32_MIN},
      {"1<<31", INT32_MIN},
      {"1<<32", 0},
      {"1<<256", 1},
      {"1<<-1", 0},
      {"-8>>1", -4},
      {"-8>>33", 0},
      {"-1>>>0", 0x7FFFFFFF},
      {"-1>>>1", 0x7FFFFFFF},
      {"-1>>>31", 1},
      {"-1>>>32", 0},
      {"256>>>4", 16},
      {"1.9<<2", 4},
      {"3 AND 5.9", 1},
      {"1 AND -0.5", 1},
      {"12 OR 3", 15},
      {"12 EOR 10", 6},
      {"-(-&80000000)", INT32_MIN},
      {"&80000000-0", INT32_MIN},
      {"2147483646+1", 2147483647},
  };
  for (const auto& c : cases) expect_int(eval(c.text), c.value, c.text);
}

TEST_F(EvaluateTest, OverflowAndDivisionGiveFloats) {
  // A sum, difference or product that does not fit 32 bits becomes a float instead of wrapping,
  // and / and ^ give floats even when the result is whole, as in 6/3. Going beyond the float range
  // is no error but gives infinity, and a fractional power of a negative number gives NaN. NaN is
  // not equal to itself, so expect_float needs to match it in some way other than ==.
  const float_case cases[] = {
      {"2147483647+1", 2147483648.0},
      {"-2147483648-1", -2147483649.0},
      {"65536*65536", 4294967296.0},
      {"-2147483648*-1", 2147483648.0},
      {"7/2", 3.5},
      {"6/3", 2.0},
      {"1.5+1", 2.5},
      {"1+1.5", 2.5},
      {"2^3", 8.0},
      {"0^0", 1.0},
      {"4^0.5", 2.0},
      {"1E308*10", HUGE_VAL},
      {"(-8)^(1/3)", NAN},
  };
  for (const auto& c : cases) expect_float(eval(c.text), c.value, c.text);
}

TEST_F(EvaluateTest, LegacySwitchWrapsAdditionOnly) {
  // With the switch on, + and - stay integers and wrap at 32 bits, so one more than 2147483647 is
  // -2147483648. A product that is too large still becomes a float.
  velmorflags.legacyintmaths = 1;
  expect_int(eval("2147483647+1"), INT32_MIN, "legacy +");
  expect_int(eval("&80000000-1"), 2147483647, "legacy -");
  expect_float(eval("65536*65536"), 4294967296.0, "legacy *");
}

TEST_F(EvaluateTest, ComparisonsAreExact) {
  // No tolerance is applied: in binary floating point 0.1+0.2 is slightly more than 0.3, so the
  // two are unequal. Integers and floats compare by value, so 1=1.0 holds. (-1)^0.5 is what
  // supplies the NaN.
  const int_case cases[] = {
      {"1=1.0", -1},      {"0.1+0.2=0.3", 0}, {"2>1", -1},
      {"1>2", 0},         {"1<=1", -1},       {"2>=3", 0},
      {"1<>1.5", -1},     {"1.5<2", -1},      {"-1<0.0", -1},
      {"(1E308*10)>1E308", -1},
      // A NaN is unequal to everything.
      {"(-1)^0.5=(-1)^0.5", 0},
      {"(-1)^0.5<>1", -1},
      {"(-1)^0.5<1", 0},
      {"(-1)^0.5>=1", 0},
  };
  for (const auto& c : cases) expect_int(eval(c.text), c.value, c.text);
}

TEST_F(EvaluateTest, NumericErrors) {
  // DIV and MOD convert their operands before they test for zero, so 1 DIV 0.5 is a division by 0.
  // &80000000 DIV -1 would be 2147483648, one more than an int32 holds, and is refused instead of
  // reaching the processor's divide. MOD is refused for the same operands. The range errors come
  // from operands that do not fit 32 bits.
  const error_case cases[] = {
      {"1/0", "Division by zero"},
      {"1/0.0", "Division by zero"},
      {"1/-0.0", "Division by zero"},
      {"1 DIV 0", "Division by zero"},
      {"1 DIV 0.5", "Division by zero"},
      {"1 MOD 0", "Division by zero"},
      {"&80000000 DIV -1", "Floating point exception"},
      {"&80000000 MOD -1", "Floating point exception"},
      {"-2147483648.0 DIV -1", "Floating point exception"},
      {"1E10 DIV 2", "Number is out of range"},
      {"2 MOD 1E10", "Number is out of range"},
      {"1 AND 3E9", "Number is out of range"},
      {"3E9 << 1", "Number is out of range"},
      {"\"1\"+1", "Type mismatch: number wanted"},
      {"1+\"1\"", "Type mismatch: string wanted"},
      {"\"A\"-\"B\"", "Type mismatch: number wanted"},
      {"2*\"B\"", "Type mismatch: number wanted"},
      {"\"A\"=1", "Type mismatch: number wanted"},
      {"1=\"A\"", "Type mismatch: string wanted"},
      {"\"A\" AND 1", "Type mismatch: number wanted"},
      {"-\"A\"", "Type mismatch: number wanted"},
      {"+\"A\"", "Type mismatch: number wanted"},
      {"1+", "Syntax error"},
      {"*2", "Syntax error"},
  };
  for (const auto& c : cases) EXPECT_EQ(fails(c.text), c.message) << c.text;
  EXPECT_EQ(error_text([&] {
              start_items({text("("), code("\x11")});
              expression();
            }),
            "Missing ')'");
}

// ---------------------------------------------------------------------------
// String operators
// ---------------------------------------------------------------------------
TEST_F(EvaluateTest, Concatenation) {
  // E$ gives an empty operand that comes from a variable, beside the empty literals. Inside a
  // literal a doubled quote stands for one, so "a""b" is the three characters a"b.
  variable("A$")->varentry.stringvalue = owned("abc");
  variable("E$")->varentry.stringvalue = owned("");
  const struct {
    const char* text;
    const char* value;
  } cases[] = {
      {"\"\"+\"\"", ""},
      {"A$+\"d\"", "abcd"},
      {"\"x\"+A$+\"y\"+A$", "xabcyabc"},
      {"A$+E$", "abc"},
      {"E$+A$", "abc"},
      {"\"a\"\"b\"", "a\"b"},
      {"\"\"\"\"+\"q\"", "\"q"},
  };
  for (const auto& c : cases) {
    result r = eval(c.text);
    // Both kinds are accepted because A$+E$ adds nothing and may leave the variable's own string,
    // while a real join makes a temporary one.
    EXPECT_TRUE(r.kind == STACK_STRING || r.kind == STACK_STRTEMP) << c.text;
    EXPECT_EQ(r.s, c.value) << c.text;
  }
}

TEST_F(EvaluateTest, StringsArePushedWithoutCopies) {
  variable_record* a = variable("A$");
  a->varentry.stringvalue = owned("abc");
  start("A$+\"\"");
  expression();
  // An empty right operand leaves the variable's own string, uncopied.
  EXPECT_EQ(get_topitem(), STACK_STRING);
  EXPECT_EQ(pop_string().stringaddr, a->varentry.stringvalue.stringaddr);

  start("\"hello\"");
  expression();
  EXPECT_EQ(get_topitem(), STACK_STRING);
  string_descriptor d = pop_string();
  // A literal is pushed as a pointer into the tokenised line, so its descriptor is good only while
  // that line's bytes are in place.
  EXPECT_GE(reinterpret_cast<byte*>(d.stringaddr), line.data());
  EXPECT_LT(reinterpret_cast<byte*>(d.stringaddr), line.data() + line.size());

  // Empty plus A$ is a new temporary copy.
  start("\"\"+A$");
  expression();
  EXPECT_EQ(get_topitem(), STACK_STRTEMP);
  d = pop_string();
  EXPECT_NE(d.stringaddr, a->varentry.stringvalue.stringaddr);
  // A temporary string belongs to whoever pops it and has to be freed here. The two strings popped
  // earlier belong to the variable and to the line, so they are not.
  free_string(d.stringlen, d.stringaddr);
}

TEST_F(EvaluateTest, StringLengthLimit) {
  // The limit is 65536 characters: 65535+1 just fits, and 65535+2 does not.
  variable("L$")->varentry.stringvalue = owned(std::string(65535, 'x'));
  EXPECT_EQ(eval("L$+\"y\"").s.size(), 65536u);
  EXPECT_EQ(fails("L$+\"yz\""), "Character string is too long");
  EXPECT_EQ(fails("(L$+\"\")+\"yz\""), "Character string is too long");
  // The failed concatenation left nothing behind in string memory that
  // the next expression trips over.
  EXPECT_EQ(eval("\"ok\"").s, "ok");
}

TEST_F(EvaluateTest, StringComparisons) {
  variable("H$")->varentry.stringvalue = owned("\xC8");
  // The explicit lengths keep the zero bytes; without them std::string would stop at the first
  // zero and all three variables would hold just "a".
  variable("Z$")->varentry.stringvalue = owned(std::string("a\0b", 3));
  variable("Y$")->varentry.stringvalue = owned(std::string("a\0c", 3));
  variable("W$")->varentry.stringvalue = owned(std::string("a\0", 2));
  // Strings compare byte by byte as unsigned values, so &C8 ranks above "A", and case matters.
  // When one string begins the other, the shorter is less: "AB" comes before "ABC", and "a" before
  // W$, which has a zero byte after the a.
  const int_case cases[] = {
      {"\"ABC\"<\"ABD\"", -1}, {"\"AB\"<\"ABC\"", -1}, {"\"\"<\"A\"", -1},
      {"\"B\">\"ABC\"", -1},   {"H$>\"A\"", -1},       {"\"A\"=\"a\"", 0},
      {"\"AB\"=\"AB\"", -1},   {"\"a\">\"B\"", -1},    {"\"AB\"<>\"AB\"", 0},
      {"\"AB\">=\"AB\"", -1},  {"\"AB\"<=\"A\"", 0},   {"\"\"=\"\"", -1},
      // Zero bytes are ordinary characters.
      {"Z$<Y$", -1},           {"Z$=Y$", 0},           {"W$<Z$", -1},
      {"W$=\"a\"", 0},         {"W$>\"a\"", -1},       {"Z$+Y$>Z$", -1},
  };
  for (const auto& c : cases) expect_int(eval(c.text), c.value, c.text);
  EXPECT_EQ(eval("Z$+Y$").s, std::string("a\0ba\0c", 6));
}

TEST_F(EvaluateTest, StringOperatorErrors) {
  // The bounds are the highest subscripts, so A$() has three elements and B$() four, which is why
  // adding them is refused.
  dim("A$(", "2)");
  dim("B$(", "3)");
  const error_case cases[] = {
      {"\"A\"=1", "Type mismatch: number wanted"},
      {"1=\"A\"", "Type mismatch: string wanted"},
      {"\"A\"-\"B\"", "Type mismatch: number wanted"},
      {"1.5+\"x\"", "Type mismatch: string wanted"},
      {"A$()+B$()", "Type mismatch: arrays must have the same dimensions"},
      {"A$()=B$()", "Arithmetic operations cannot be performed on these operands"},
      {"A$()<\"x\"", "Arithmetic operations cannot be performed on these operands"},
      {"1+A$()", "Type mismatch: string wanted"},
      {"1^A$()", "Arithmetic operations cannot be performed on these operands"},
  };
  for (const auto& c : cases) EXPECT_EQ(fails(c.text), c.message) << c.text;
}

// ---------------------------------------------------------------------------
// String arrays with +
// ---------------------------------------------------------------------------
class StringArrayTest : public EvaluateTest {
 protected:
  void SetUp() override {
    EvaluateTest::SetUp();
    // Subscripts run from 0 to 2, so three texts fill each array. The empty elements sit in
    // different places, so A$()+C$() joins an empty string once on the left and once on the right.
    dim("A$(", "2)");
    dim("C$(", "2)");
    set(find("A$("), {"p", "", "rs"});
    set(find("C$("), {"1", "22", ""});
  }
  // An array's name includes its opening bracket, as in "A$(", which keeps it apart from the plain
  // variable A$.
  static variable_record* find(const char* name) {
    return find_variable(name, static_cast<int32>(std::strlen(name)));
  }
  // Elements beyond the end of `texts` keep their values. There is no bounds check, so `texts`
  // must not be longer than the array.
  static void set(variable_record* vp, const std::vector<std::string>& texts) {
    auto* e = static_cast<string_descriptor*>(vp->varentry.arrayvalue->arraystart);
    for (size_t n = 0; n < texts.size(); n++) e[n] = owned(texts[n]);
  }
  static std::vector<std::string> texts(const array_descriptor& d) {
    std::vector<std::string> out;
    auto* e = static_cast<string_descriptor*>(d.arraystart);
    for (int32 n = 0; n < d.arrsize; n++)
      out.emplace_back(e[n].stringaddr, static_cast<size_t>(e[n].stringlen));
    return out;
  }
  // Evaluates an array expression; gives the elements and the kind.
  std::vector<std::string> array_eval(const std::string& text, int32& kind) {
    start(text);
    // Compared with the stack top at the end, this shows that both ways of taking the result off
    // leave nothing behind.
    byte* before = basicvars.stacktop;
    expression();
    kind = get_topitem();
    std::vector<std::string> out;
    if (kind == STACK_STRARRAY) {
      // A named array is pushed as a pointer to the variable's own descriptor. Its strings still
      // belong to the variable, so they are copied out and not freed.
      out = texts(*pop_array());
    } else if (kind == STACK_SATEMP) {
      // A temporary array lies on the stack as a descriptor with its element block beneath. The
      // descriptor comes off first, the strings are copied and freed next, and the block goes
      // last, since arraystart points into it.
      array_descriptor d;
      pop_arraytemp(d);
      out = texts(d);
      auto* e = static_cast<string_descriptor*>(d.arraystart);
      for (int32 n = 0; n < d.arrsize; n++) free_string(e[n].stringlen, e[n].stringaddr);
      free_stackmem();
    }
    EXPECT_EQ(basicvars.stacktop, before) << text;
    return out;
  }
  using texts_t = std::vector<std::string>;
};

TEST_F(StringArrayTest, ElementByElement) {
  // The bracketed cases put a temporary array on the left, on the right or on both sides. In
  // (A$()+"x")+C$() the first step gives px, x, rsx and the second px1, x22, rsx. Letters and
  // digits make it plain if operands change places.
  const struct {
    const char* text;
    texts_t value;
  } cases[] = {
      {"A$()+\"x\"", {"px", "x", "rsx"}},
      {"\"x\"+A$()", {"xp", "x", "xrs"}},
      {"A$()+C$()", {"p1", "22", "rs"}},
      {"(A$()+\"x\")+C$()", {"px1", "x22", "rsx"}},
      {"A$()+(C$()+\"y\")", {"p1y", "22y", "rsy"}},
      {"\"<\"+(A$()+\">\")", {"<p>", "<>", "<rs>"}},
      {"(A$()+\"x\")+(C$()+\"y\")", {"px1y", "x22y", "rsxy"}},
      {"\"\"+(A$()+\"x\")", {"px", "x", "rsx"}},
      {"(\"a\"+\"b\")+C$()", {"ab1", "ab22", "ab"}},
  };
  for (const auto& c : cases) {
    int32 kind;
    EXPECT_EQ(array_eval(c.text, kind), c.value) << c.text;
    EXPECT_EQ(kind, STACK_SATEMP) << c.text;
  }
  // The named arrays themselves are unchanged.
  EXPECT_EQ(texts(*find("A$(")->varentry.arrayvalue), (texts_t{"p", "", "rs"}));
  EXPECT_EQ(texts(*find("C$(")->varentry.arrayvalue), (texts_t{"1", "22", ""}));
}

TEST_F(StringArrayTest, EmptyStringsLeaveTheArrayItself) {
  int32 kind;
  // An empty string on either side pushes the array itself, so its elements must not be freed by
  // the taker. Single strings differ: there an empty left operand still gives a new copy.
  EXPECT_EQ(array_eval("\"\"+A$()", kind), (texts_t{"p", "", "rs"}));
  EXPECT_EQ(kind, STACK_STRARRAY);
  EXPECT_EQ(array_eval("A$()+\"\"", kind), (texts_t{"p", "", "rs"}));
  EXPECT_EQ(kind, STACK_STRARRAY);
}

TEST_F(StringArrayTest, ElementLengthLimit) {
  set(find("C$("), {std::string(65535, 'c'), "", ""});
  // One element of 65535 characters plus two more goes over the limit, although the other elements
  // would fit. Adding in front and adding behind are both tried.
  EXPECT_EQ(error_text([&] {
              int32 kind;
              array_eval("C$()+\"xy\"", kind);
            }),
            "Character string is too long");
  EXPECT_EQ(error_text([&] {
              int32 kind;
              array_eval("\"xy\"+C$()", kind);
            }),
            "Character string is too long");
}

// ---------------------------------------------------------------------------
// Variables and first-use resolution
// ---------------------------------------------------------------------------
TEST_F(EvaluateTest, VariablesResolveOnFirstUse) {
  variable("n%")->varentry.intvalue = 41;
  variable("x")->varentry.floatvalue = 1.5;
  variable("s$")->varentry.stringvalue = owned("str");
  const struct {
    const char* text;
    byte resolved;
  } cases[] = {{"n%", tok::INTVAR}, {"x", tok::FLOATVAR}, {"s$", tok::STRINGVAR}};
  for (const auto& c : cases) {
    start(c.text);
    // This points into the tokenised line, so it shows the byte change when the evaluator finds
    // the variable and records what kind it is.
    byte* token = basicvars.current;
    EXPECT_EQ(*token, tok::XVAR);
    expression();
    result first = take();
    EXPECT_EQ(*token, c.resolved) << c.text;
    // The second run goes through the resolved token, with no lookup: a
    // variable of the same name created since is not seen.
    variable_record* vp = find_variable(c.text, static_cast<int32>(std::strlen(c.text)));
    vp->varflink = nullptr;
    // The position is set back to the same bytes without tokenising again, so the second run meets
    // the resolved token and not the name.
    basicvars.current = token;
    expression();
    result second = take();
    EXPECT_EQ(second.kind, first.kind) << c.text;
    EXPECT_EQ(second.i, first.i) << c.text;
    EXPECT_EQ(second.f, first.f) << c.text;
    EXPECT_EQ(second.s, first.s) << c.text;
  }
  // start() makes fresh tokens, so the name is looked up again and the newer record is found: 0+1
  // is 1, where the old record's 41 would give 42.
  variable("n%")->varentry.intvalue = 0;  // a new record of the same name
  start("n%+1");
  byte* token = basicvars.current;
  expression();
  expect_int(take(), 1, "the new n%");
  EXPECT_EQ(*token, tok::INTVAR);
}

TEST_F(EvaluateTest, UnknownNamesStayUnresolved) {
  const error_case cases[] = {
      {"nothere", "Cannot find variable 'nothere'"},
      {"q$+\"\"", "Cannot find variable 'q$'"},
      {"1+arr(1)", "Cannot find array 'arr()'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fails(c.text), c.message) << c.text;
    // The name token is still 01 and is looked up again next time.
    start(c.text);
    byte* p = basicvars.current;
    while (*p != tok::XVAR) p = skip_token(p);
    EXPECT_EQ(*p, tok::XVAR);
  }
  EXPECT_EQ(fails("nothere"), "Cannot find variable 'nothere'");
  // A failed lookup is not remembered: once the variable exists, the same text gives its value.
  variable("nothere")->varentry.floatvalue = 2.5;
  expect_float(eval("nothere"), 2.5, "created later");
}

TEST_F(EvaluateTest, StaticVariables) {
  // The slots are counted from '@', so A% is slot 1 and Z% is slot 26.
  basicvars.staticvars['A' - '@'].varentry.intvalue = 12;
  basicvars.staticvars['Z' - '@'].varentry.intvalue = -3;
  expect_int(eval("A%*Z%"), -36, "A%*Z%");
}

// ---------------------------------------------------------------------------
// Arrays
// ---------------------------------------------------------------------------
TEST_F(EvaluateTest, ArrayElements) {
  // The bounds are the highest subscripts, so a() has 4 elements and b%() has 3*4 = 12, which the
  // loops below fill.
  dim("a(", "3)");
  dim("b%(", "2,3)");
  auto* a = static_cast<double*>(find_variable("a(", 2)->varentry.arrayvalue->arraystart);
  auto* b = static_cast<int32*>(find_variable("b%(", 3)->varentry.arrayvalue->arraystart);
  for (int n = 0; n < 4; n++) a[n] = n * 1.5;
  for (int n = 0; n < 12; n++) b[n] = n * 10;
  expect_float(eval("a(2)"), 3.0, "a(2)");
  // An index is rounded down, so a(1.9) is a(1) = 1.5.
  expect_float(eval("a(1.9)+a(3)"), 1.5 + 4.5, "a(1.9)+a(3)");
  // Row-major: b%(1,2) is element 1*4+2.
  expect_int(eval("b%(1,2)"), 60, "b%(1,2)");
  expect_int(eval("b%(2,3)+b%(0,0)"), 110, "corners");
  // b%(0,1) is 10, so the second index is 1 and the element is 1*4+1 = 5, with value 50. The inner
  // reference is worked out while the outer one is half done and must not disturb its first index.
  expect_int(eval("b%(1,b%(0,1) DIV 10)"), 50, "index inside index");

  // Resolved: the second run of the same tokens gives the same values.
  start("b%(1,2)+a(1)");
  byte* token = basicvars.current;
  expression();
  expect_float(take(), 61.5, "first");
  EXPECT_EQ(*token, tok::ARRAYREF);
  basicvars.current = token;
  expression();
  expect_float(take(), 61.5, "second");
}

TEST_F(EvaluateTest, ArrayIndexErrors) {
  dim("a(", "3)");
  dim("b(", "2,3)");
  dim("s$(", "1)");
  // This makes a record with the array's name but no dimensions, which is the state that the u(1)
  // case needs.
  variable_record* undimmed = variable("u(");
  (void)undimmed;
  // An array of one dimension expects the closing bracket straight after its index, so a(1,2)
  // reports a missing bracket and not a wrong number of indexes. With two dimensions the indexes
  // are counted instead.
  const error_case cases[] = {
      {"a(4)", "Array index value of 4 is out of range in reference to 'a()'"},
      {"a(-1)", "Array index value of -1 is out of range in reference to 'a()'"},
      {"b(1,4)", "Array index value of 4 is out of range in reference to 'b()'"},
      {"a(1,2)", "Missing ')'"},
      {"b(1)", "Number of array indexes in reference to 'b()' is wrong"},
      // The third index is never evaluated (nothere would be error 13).
      {"b(1,2,nothere)", "Number of array indexes in reference to 'b()' is wrong"},
      {"a(\"x\")", "Type mismatch: number wanted"},
      {"u(1)", "The dimensions of array 'u()' have not been defined"},
      {"s$(0)?1", "Type mismatch: number wanted"},
  };
  for (const auto& c : cases) EXPECT_EQ(fails(c.text), c.message) << c.text;
  EXPECT_EQ(error_text([&] {
              start_items({name("a("), code("\x11")});
              expression();
            }),
            "Missing ')'");
}

TEST_F(EvaluateTest, WholeArrays) {
  dim("a(", "3)");
  start("a()");
  byte* token = basicvars.current;
  expression();
  EXPECT_EQ(get_topitem(), STACK_FLOATARRAY);
  // The same pointer shows that the whole array is pushed by reference. The token becomes ARRAYVAR
  // here, while a reference to an element becomes ARRAYREF.
  EXPECT_EQ(pop_array(), find_variable("a(", 2)->varentry.arrayvalue);
  EXPECT_EQ(*token, tok::ARRAYVAR);
  EXPECT_EQ(stopped_at(), 0);
  EXPECT_EQ(fails("1^a()"), "Arithmetic operations cannot be performed on these operands");
  EXPECT_EQ(fails("a()=1"), "Arithmetic operations cannot be performed on these operands");
}

TEST_F(EvaluateTest, ArrayProductShapes) {
  // Makes a descriptor with sizes but no elements. dimsize holds the number of elements in each
  // dimension, not the highest subscript, and arrsize is their product.
  auto shape = [](std::vector<int32> sizes) {
    array_descriptor d{};
    d.dimcount = static_cast<int32>(sizes.size());
    d.arrsize = 1;
    for (size_t n = 0; n < sizes.size(); n++) {
      d.dimsize[n] = sizes[n];
      d.arrsize *= sizes[n];
    }
    return d;
  };
  // The last size of the left array has to equal the first size of the right one, and both drop
  // out: {2,3} by {3,4} gives {2,4}. Two vectors of equal length leave a single element, held as
  // one dimension of size 1.
  const struct {
    std::vector<int32> left, right, result;
  } cases[] = {
      {{3}, {3}, {1}},
      {{2}, {2, 3}, {3}},
      {{2, 3}, {3}, {2}},
      {{2, 3}, {3, 4}, {2, 4}},
  };
  for (const auto& c : cases) {
    array_descriptor l = shape(c.left), r = shape(c.right), out{};
    check_arraytype(&out, &l, &r);
    array_descriptor want = shape(c.result);
    EXPECT_TRUE(check_arrays(&out, &want));
    EXPECT_EQ(out.arrsize, want.arrsize);
  }
  // In the first four pairs the sizes that meet differ, such as 3 and 2 in {2,3} by {2,3}. The
  // last pair fails with a left array of three dimensions, although its sizes do meet.
  const struct {
    std::vector<int32> left, right;
  } bad[] = {{{3}, {2}}, {{3}, {2, 3}}, {{2, 3}, {2}}, {{2, 3}, {2, 3}}, {{2, 2, 2}, {2}}};
  for (const auto& c : bad) {
    array_descriptor l = shape(c.left), r = shape(c.right), out{};
    EXPECT_EQ(error_text([&] { check_arraytype(&out, &l, &r); }),
              "Type mismatch: cannot perform matrix multiplication on these arrays");
  }
  // {2,3} and {3,2} both have six elements, so a comparison of arrsize alone would take them for
  // the same shape.
  array_descriptor a = shape({2, 3}), b = shape({3, 2}), c = shape({2, 3});
  EXPECT_FALSE(check_arrays(&a, &b));
  EXPECT_TRUE(check_arrays(&a, &c));
}

TEST_F(EvaluateTest, MakeArray) {
  array_descriptor shape{};
  shape.dimcount = 2;
  shape.dimsize[0] = 2;
  shape.dimsize[1] = 3;
  shape.arrsize = 6;
  // make_array reserves the elements on the BASIC stack and pushes a descriptor above them, so
  // undoing it takes both pop_arraytemp and free_stackmem, in that order. The elements are
  // doubles, hence the check for a multiple of 8.
  auto* elements = static_cast<double*>(make_array(vartype::FLOAT, &shape));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(elements) % 8, 0u);
  EXPECT_EQ(get_topitem(), STACK_FATEMP);
  array_descriptor d;
  pop_arraytemp(d);
  EXPECT_EQ(d.arraystart, elements);
  EXPECT_TRUE(check_arrays(&d, &shape));
  free_stackmem();
  // The message goes on with a source line number, so only its beginning is compared.
  EXPECT_TRUE(error_text([&] { make_array(5, &shape); })
                  .starts_with("The interpreter has gone wrong at line "));
  // 134217727 strings are far more than the workspace can hold, and the request has to end in an
  // error, not in a block that is too small.
  shape.arrsize = 0x7FFFFFF;
  EXPECT_EQ(error_text([&] { make_array(vartype::STRING, &shape); }),
            "The interpreter has run out of memory");
}

// ---------------------------------------------------------------------------
// Indirection
// ---------------------------------------------------------------------------
TEST_F(EvaluateTest, Indirection) {
  basic_address at = block(64);
  byte* p = basicaddr(at);
  // Words are read with the lowest byte first: !A% takes 11 22 33 84 as &84332211, which is
  // negative as an int32, and A%!1 starts one byte later and gives &61843322. The carriage return
  // is what ends the text for $.
  const byte bytes[] = {0x11, 0x22, 0x33, 0x84, 'a', 'b', 'c', 'd', 'e', '\r'};
  std::memcpy(p, bytes, sizeof bytes);
  double half = 0.5;
  std::memcpy(p + 16, &half, sizeof half);
  basicvars.staticvars['A' - '@'].varentry.intvalue = static_cast<int32>(at);
  // The fraction has to be dropped when the float serves as an address, so base?1 reads the same
  // byte as A%?1 would.
  variable("base")->varentry.floatvalue = at + 0.75;
  variable("v%")->varentry.intvalue = static_cast<int32>(at);
  dim("e%(", "1)");
  static_cast<int32*>(find_variable("e%(", 3)->varentry.arrayvalue->arraystart)[1] =
      static_cast<int32>(at);
  // The last case shows that a leading ? takes one operand only: it reads &22 from A%+1 and then
  // adds 1.
  const int_case cases[] = {
      {"A%?3", 0x84},
      {"?A%", 0x11},
      {"!A%", static_cast<int32>(0x84332211)},
      {"A%!1", 0x61843322},
      {"base?1", 0x22},
      {"v%?2", 0x33},
      {"v%!0", static_cast<int32>(0x84332211)},
      {"e%(1)?3", 0x84},
      {"?(A%+1)+1", 0x23},
  };
  for (const auto& c : cases) expect_int(eval(c.text), c.value, c.text);
  expect_float(eval("|(A%+16)"), 0.5, "|");
  result r = eval("$(A%+4)");
  EXPECT_EQ(r.kind, STACK_STRTEMP);  // a copy: the location may change
  EXPECT_EQ(r.s, "abcde");
  // With the terminator in the first position the text is empty, whatever follows it.
  p[4] = '\r';
  EXPECT_EQ(eval("$(A%+4)").s, "");

  // The resolved forms read the same on their second run.
  start("v%?2+base?1");
  byte* token = basicvars.current;
  expression();
  // &33 from v%?2 plus &22 from base?1 makes &55.
  expect_int(take(), 0x55, "first");
  EXPECT_EQ(*token, tok::INTINDVAR);
  basicvars.current = token;
  expression();
  expect_int(take(), 0x55, "second");
}

TEST_F(EvaluateTest, IndirectionErrors) {
  variable("s$")->varentry.stringvalue = owned("x");
  // s$ is a string variable and cannot be the base of an address. The last two addresses lie
  // outside BASIC's memory, one below its start and one beyond its end, and are refused before
  // anything is read.
  const error_case cases[] = {
      {"s$?1", "Type mismatch: numeric variable wanted"},
      {"?\"x\"", "Type mismatch: number wanted"},
      {"!-1", "Address is out of range"},
      {"?&7FFFFFFF", "Address is out of range"},
  };
  for (const auto& c : cases) EXPECT_EQ(fails(c.text), c.message) << c.text;
}

// ---------------------------------------------------------------------------
// Values pushed by reference and FN calls
// ---------------------------------------------------------------------------
TEST_F(EvaluateTest, DetachedStringsSurviveChangesToTheirVariable) {
  variable_record* a = variable("A$");
  a->varentry.stringvalue = owned("hello");
  basic_address at = block(8);
  std::memcpy(basicaddr(at), "mem\r", 4);
  basicvars.staticvars['M' - '@'].varentry.intvalue = static_cast<int32>(at);
  // As an FN call finds the stack when A$+$M%+... waits for its result.
  start("A$");
  expression();
  start("$M%");
  expression();
  // An array temporary and its element block lie between them and the top.
  array_descriptor shape{};
  shape.dimcount = 1;
  shape.dimsize[0] = shape.arrsize = 3;
  make_array(vartype::INTEGER, &shape);
  push_int(7);
  // Gives the pushed A$, which still points at the variable's own memory, a copy of its own. To
  // reach it the walk has to step over the integer, the array's descriptor and its element block
  // by their right sizes; $M% was a copy as soon as it was read.
  detach_strings();
  expect_int(take(), 7, "untouched");
  array_descriptor temp;
  pop_arraytemp(temp);
  free_stackmem();
  // Whatever the FN does to A$'s memory and to $M% now cannot reach the
  // pushed values.
  std::memcpy(a->varentry.stringvalue.stringaddr, "HELLO", 5);
  // Both sources are changed in place before the values are taken, so a string that still shared
  // its memory would come back in capitals.
  std::memcpy(basicaddr(at), "MEM", 3);
  result m = take();
  EXPECT_EQ(m.kind, STACK_STRTEMP);
  EXPECT_EQ(m.s, "mem");
  result s = take();
  EXPECT_EQ(s.kind, STACK_STRTEMP);
  EXPECT_EQ(s.s, "hello");
}

// The error messages about a PROC or FN spell its name out.
TEST_F(EvaluateTest, FunctionNamesInMessages) {
  // The keyword is a single token byte in front of the name, and tocstring writes it out as the
  // letters FN.
  const char name[] = {static_cast<char>(tok::FN), 'f', 0};
  EXPECT_STREQ(tocstring(name, 255), "FNf");
}

}  // namespace
