// Assignable references: the first use of a name as a target (creating
// variables, rewriting tokens), the resolved forms, indirections, array
// elements and the bytes that cannot start a target.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/errors.h"
#include "exec/evaluate.h"
#include "core/heap.h"
#include "core/lvalue.h"
#include "memory_fixture.h"
#include "core/stack.h"
#include "core/tokens.h"
#include "core/variables.h"

namespace {

// Each test builds a tokenised line from line_item pieces, puts it in the heap with run_line and
// resolves it with target, then looks at three results: the returned reference, the token bytes
// rewritten in place, and how far basicvars.current moved. The helpers are tied together only
// through basicvars, so run_line, or an assignment to basicvars.current, must come before each
// call of target.
class LvalueTest : public MemoryTest {
 protected:
  void SetUp() override {
    MemoryTest::SetUp();
    // Indexes and indirection operands are evaluated as expressions, so the evaluator is set up on
    // top of the memory fixture.
    init_expressions();
  }


  // Places one line in the heap (inside the workspace, as resolved tokens
  // need) and sets the position at its executable part; gives that
  // position.
  static byte* run_line(const std::vector<line_item>& items) {
    // The vector dies when this method returns, while the tests go on reading and resolving the
    // line through the returned pointer. The copy in the heap outlives it.
    std::vector<byte> line = make_line(10, items);
    byte* where = allocmem(static_cast<int32>(line.size()));
    std::memcpy(where, line.data(), line.size());
    basicvars.current = where + get_exec(where);
    return basicvars.current;
  }

  // Resolving has side effects: it steps basicvars.current past the target and may rewrite the
  // token there. To resolve the same token twice, a test must first set the position back.
  static lvalue_ref target() {
    lvalue_ref out{};
    get_lvalue(out);
    return out;
  }

  // Gives nullptr when no such variable exists. The name of an array includes its opening bracket,
  // as in "a(".
  static variable_record* lookup(const std::string& name) {
    return find_variable(name.data(), static_cast<int32>(name.size()));
  }

  // An array of the program with the given bounds + 1 and zeroed elements.
  static variable_record* make_array_var(const std::string& name,
                                         std::vector<int32> sizes) {
    variable_record* vp =
        create_variable(name.data(), static_cast<int32>(name.size()), nullptr);
    auto* desc = reinterpret_cast<array_descriptor*>(allocmem(sizeof(array_descriptor)));
    // The loop below fills only the first dimcount sizes, so the rest of the descriptor is cleared
    // here.
    std::memset(desc, 0, sizeof *desc);
    desc->dimcount = static_cast<int32>(sizes.size());
    // Starts at 1 because it is a running product: sizes {3, 4} give 12 elements.
    desc->arrsize = 1;
    for (size_t n = 0; n < sizes.size(); n++) {
      desc->dimsize[n] = sizes[n];
      desc->arrsize *= sizes[n];
    }
    // A flat 16 bytes per element whatever the element type, plus 8 spare bytes for the alignment
    // step. Twelve elements take 12 * 16 + 8 = 200 bytes.
    int32 bytes = desc->arrsize * 16 + 8;
    byte* storage = allocmem(bytes);
    std::memset(storage, 0, static_cast<size_t>(bytes));
    // Rounds the start up to a multiple of 8. An address with remainder 3 moves up by 5; with
    // remainder 0 the outer % 8 turns the 8 into 0. The shift is at most 7, so it fits in the
    // spare bytes.
    desc->arraystart = storage + ((8 - reinterpret_cast<std::uintptr_t>(storage) % 8) % 8);
    vp->varentry.arrayvalue = desc;
    return vp;
  }
};

// Placed after a target so that a test can check that resolving stopped exactly at the "=".
const line_item EQUALS = text("=");
// The byte after the 0x12 token holds the value less one, which is how 256 still fits: 1 is stored
// as 0 and 256 as 255.
line_item small(int value) {  // integer constant 1 to 256
  return {std::to_string(value), std::string{'\x12', static_cast<char>(value - 1)}};
}
// The second byte is the index into basicvars.staticvars, counted from '@': A% is 1 and Q% is 17.
// The braces build two-character strings, not a repeated character.
line_item staticvar(char letter) {
  return {std::string{letter, '%'}, std::string{'\x02', static_cast<char>(letter - '@')}};
}
// Same layout as staticvar but with the token 0x0B, used where a "?" or "!" follows the variable.
line_item statindvar(char letter) {
  return {std::string{letter, '%'}, std::string{'\x0B', static_cast<char>(letter - '@')}};
}

TEST_F(LvalueTest, FirstUseCreatesTheVariableAndResolvesTheToken) {
  struct Case {
    const char* name;
    int32 type;
    byte resolved;
  };
  const Case cases[] = {
      {"x", lvtype::FLOAT, tok::FLOATVAR},
      {"count%", lvtype::INTEGER, tok::INTVAR},
      {"name$", lvtype::STRING, tok::STRINGVAR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    byte* token = run_line({name(c.name), EQUALS});
    lvalue_ref first = target();
    variable_record* vp = lookup(c.name);
    ASSERT_NE(vp, nullptr);
    EXPECT_EQ(vp->varentrytype, c.type);
    EXPECT_EQ(first.typeinfo, c.type);
    // The reference holds pointers of several types in one address field, so both sides are
    // compared as plain addresses whatever the variable's type.
    EXPECT_EQ(static_cast<void*>(first.address.intaddr), static_cast<void*>(&vp->varentry));
    // A variable token takes five bytes, the token itself and four more, and resolving it keeps
    // that length.
    EXPECT_EQ(basicvars.current, token + 5);
    EXPECT_EQ(*basicvars.current, '=');
    EXPECT_EQ(token[0], c.resolved);
    if (c.type == lvtype::STRING)
      EXPECT_EQ(vp->varentry.stringvalue.stringlen, 0);
    else
      EXPECT_EQ(vp->varentry.floatvalue, 0.0);

    // The resolved token gives the same target without a lookup.
    basicvars.current = token;
    lvalue_ref again = target();
    EXPECT_EQ(again.typeinfo, c.type);
    EXPECT_EQ(again.address.intaddr, first.address.intaddr);
    EXPECT_EQ(basicvars.current, token + 5);
  }
}

TEST_F(LvalueTest, AnExistingVariableIsFoundNotCreated) {
  variable_record* vp = create_variable("v%", 2, nullptr);
  // New variables start at zero, so a value of 17 that survives shows the record was neither
  // created again nor cleared.
  vp->varentry.intvalue = 17;
  run_line({name("v%"), EQUALS});
  lvalue_ref lv = target();
  EXPECT_EQ(lv.address.intaddr, &vp->varentry.intvalue);
  EXPECT_EQ(vp->varentry.intvalue, 17);
}

TEST_F(LvalueTest, StaticVariable) {
  byte* token = run_line({staticvar('Q'), EQUALS});
  lvalue_ref lv = target();
  EXPECT_EQ(lv.typeinfo, lvtype::INTEGER);
  EXPECT_EQ(lv.address.intaddr, &basicvars.staticvars['Q' - '@'].varentry.intvalue);
  // A static variable's token is only two bytes long, the token and the index.
  EXPECT_EQ(basicvars.current, token + 2);
}

// ?A%, !A%, |A%, $A% and A%?2, A%!2 with A% = 1000.
TEST_F(LvalueTest, Indirections) {
  // Index 1 is A%. The tests compare only the computed address, for example 1000 + 2 = 1002 for
  // A%?2.
  basicvars.staticvars[1].varentry.intvalue = 1000;
  struct Case {
    const char* what;
    std::vector<line_item> items;
    int32 type;
    basic_address address;
  };
  const std::vector<Case> cases = {
      {"?A%", {text("?"), staticvar('A')}, lvtype::BYTEIND, 1000},
      {"!A%", {text("!"), staticvar('A')}, lvtype::WORDIND, 1000},
      {"|A%", {text("|"), staticvar('A')}, lvtype::FLOATIND, 1000},
      {"$A%", {text("$"), staticvar('A')}, lvtype::DOLSTRIND, 1000},
      {"A%?2", {statindvar('A'), text("?"), small(2)}, lvtype::BYTEIND, 1002},
      {"A%!2", {statindvar('A'), text("!"), small(2)}, lvtype::WORDIND, 1002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<line_item> items = c.items;
    items.push_back(EQUALS);
    run_line(items);
    lvalue_ref lv = target();
    EXPECT_EQ(lv.typeinfo, c.type);
    EXPECT_EQ(lv.address.offset, c.address);
    EXPECT_EQ(*basicvars.current, '=');
  }
}

// A variable followed by ? or ! is the base of an indirection; only a
// numeric one may be.
TEST_F(LvalueTest, VariableAsIndirectionBase) {
  variable_record* f = create_variable("f", 1, nullptr);
  f->varentry.floatvalue = 10.7;
  byte* token = run_line({name("f"), text("?"), small(1), EQUALS});
  lvalue_ref lv = target();
  // The operator after the name decides the resolved token: with "?" behind it, f becomes the
  // indirection form instead of FLOATVAR.
  EXPECT_EQ(token[0], tok::FLOATINDVAR);
  EXPECT_EQ(lv.typeinfo, lvtype::BYTEIND);
  EXPECT_EQ(lv.address.offset, 11u);  // TOINT(10.7) + 1

  variable_record* i = create_variable("i%", 2, nullptr);
  i->varentry.intvalue = 500;
  token = run_line({name("i%"), text("!"), small(4), EQUALS});
  lv = target();
  EXPECT_EQ(token[0], tok::INTINDVAR);
  EXPECT_EQ(lv.typeinfo, lvtype::WORDIND);
  EXPECT_EQ(lv.address.offset, 504u);
  // Resolved, the base is read from the token's offset.
  i->varentry.intvalue = 600;
  basicvars.current = token;
  // 600 + 4 gives 604; a base remembered from the first pass would still give 504.
  EXPECT_EQ(target().address.offset, 604u);

  token = run_line({name("s$"), text("?"), small(1), EQUALS});
  EXPECT_EQ(error_text([] { target(); }), "Type mismatch: numeric variable wanted");
  EXPECT_EQ(token[0], tok::XVAR);  // left unresolved
}

TEST_F(LvalueTest, MissingArraysAndUndefinedDimensions) {
  byte* token = run_line({name("a("), small(1), text(")"), EQUALS});
  EXPECT_EQ(error_text([] { target(); }), "Cannot find array 'a()'");
  EXPECT_EQ(token[0], tok::XVAR);
  // The failed lookup must not leave a half-made array behind, or the next step would find it.
  EXPECT_EQ(lookup("a("), nullptr);

  // LOCAL a() and DEF PROCp(a()) create the array without dimensions.
  token = run_line({name("a("), text(")")});
  // The flag is set for this one call only. The step after it needs the flag off to reach the
  // error for missing dimensions.
  basicvars.runflags |= runflag::MAKE_ARRAY;
  lvalue_ref lv = target();
  basicvars.runflags &= ~runflag::MAKE_ARRAY;
  variable_record* vp = lookup("a(");
  ASSERT_NE(vp, nullptr);
  EXPECT_EQ(vp->varentrytype, vartype::FLOATARRAY);
  EXPECT_EQ(vp->varentry.arrayvalue, nullptr);
  EXPECT_EQ(lv.typeinfo, lvtype::FLOATARRAY);
  EXPECT_EQ(lv.address.arrayaddr, &vp->varentry.arrayvalue);
  EXPECT_EQ(token[0], tok::ARRAYVAR);
  // Five bytes of token plus one for the bracket.
  EXPECT_EQ(basicvars.current, token + 6);  // the ")" is stepped over

  // Outside such a list an element of it cannot be used yet.
  token = run_line({name("a("), small(1), text(")"), EQUALS});
  EXPECT_EQ(error_text([] { target(); }),
            "The dimensions of array 'a()' have not been defined");
  // The token stays unresolved after the error, so a later run of the line looks at the dimensions
  // again.
  EXPECT_EQ(token[0], tok::XVAR);

  // An element name is never created, even in a parameter list.
  run_line({name("b%("), small(1), text(")")});
  basicvars.runflags |= runflag::MAKE_ARRAY;
  EXPECT_EQ(error_text([] { target(); }), "Cannot find array 'b%()'");
  basicvars.runflags &= ~runflag::MAKE_ARRAY;
}

TEST_F(LvalueTest, WholeArrays) {
  struct Case {
    const char* name;
    int32 type;
  };
  for (const Case& c : {Case{"n%(", lvtype::INTARRAY}, Case{"r(", lvtype::FLOATARRAY},
                        Case{"t$(", lvtype::STRARRAY}}) {
    SCOPED_TRACE(c.name);
    variable_record* vp = make_array_var(c.name, {3});
    byte* token = run_line({name(c.name), text(")"), EQUALS});
    lvalue_ref lv = target();
    EXPECT_EQ(lv.typeinfo, c.type);
    // A whole array is referred to by the address of the record's descriptor pointer, not by the
    // descriptor or its first element.
    EXPECT_EQ(lv.address.arrayaddr, &vp->varentry.arrayvalue);
    EXPECT_EQ(*basicvars.current, '=');
    basicvars.current = token;
    EXPECT_EQ(target().address.arrayaddr, &vp->varentry.arrayvalue);
  }
}

// DIM b(2,3): b(1,2) is element 1 * 4 + 2 = 6.
TEST_F(LvalueTest, ArrayElements) {
  variable_record* b = make_array_var("b(", {3, 4});
  byte* token = run_line({name("b("), small(1), text(","), small(2), text(")"), EQUALS});
  lvalue_ref lv = target();
  // An index after the name selects ARRAYREF, where empty brackets give ARRAYVAR.
  EXPECT_EQ(token[0], tok::ARRAYREF);
  EXPECT_EQ(lv.typeinfo, lvtype::FLOAT);
  EXPECT_EQ(lv.address.floataddr,
            static_cast<double*>(b->varentry.arrayvalue->arraystart) + 6);
  EXPECT_EQ(*basicvars.current, '=');

  variable_record* s = make_array_var("s$(", {3});
  // Index 2 is the last valid one for a size of 3.
  run_line({name("s$("), small(2), text(")"), EQUALS});
  lv = target();
  EXPECT_EQ(lv.typeinfo, lvtype::STRING);
  EXPECT_EQ(lv.address.straddr,
            static_cast<string_descriptor*>(s->varentry.arrayvalue->arraystart) + 2);
}

TEST_F(LvalueTest, ArrayIndexErrors) {
  make_array_var("b(", {3, 4});
  // Four elements, so valid indexes run from 0 to 3. With one dimension a comma after the index is
  // reported as a missing bracket, while with two dimensions a wrong count has its own message.
  make_array_var("a(", {4});
  struct Case {
    std::vector<line_item> items;
    const char* message;
  };
  const std::vector<Case> cases = {
      {{name("a("), small(5), text(")")},
       "Array index value of 5 is out of range in reference to 'a()'"},
      {{name("a("), small(1), text(","), small(2), text(")")}, "Missing ')'"},
      {{name("b("), small(1), text(")")},
       "Number of array indexes in reference to 'b()' is wrong"},
      // The third index is never evaluated: a bad byte there would be
      // reported as something else.
      {{name("b("), small(1), text(","), small(2), text(","), code("\x0E")},
       "Number of array indexes in reference to 'b()' is wrong"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    run_line(c.items);
    EXPECT_EQ(error_text([] { target(); }), c.message);
  }
}

// An element followed by ? or ! is the base of an indirection.
TEST_F(LvalueTest, ElementAsIndirectionBase) {
  variable_record* n = make_array_var("n%(", {3});
  // The element's value is the base address: 2000 + 8 = 2008.
  static_cast<int32*>(n->varentry.arrayvalue->arraystart)[1] = 2000;
  run_line({name("n%("), small(1), text(")"), text("!"), small(8), EQUALS});
  lvalue_ref lv = target();
  EXPECT_EQ(lv.typeinfo, lvtype::WORDIND);
  EXPECT_EQ(lv.address.offset, 2008u);
  EXPECT_EQ(*basicvars.current, '=');

  make_array_var("w$(", {3});
  run_line({name("w$("), small(1), text(")"), text("?"), small(1), EQUALS});
  EXPECT_EQ(error_text([] { target(); }), "Type mismatch: numeric variable wanted");
}

TEST_F(LvalueTest, IndirectionAddressMustBeANumber) {
  // The operand after "?" is a string constant. It is an expression here, so the message asks for
  // a number and not for a numeric variable as with s$?1.
  run_line({text("?"), line_item{"\"x\"", "\x17", true, 1}, EQUALS});
  EXPECT_EQ(error_text([] { target(); }), "Type mismatch: number wanted");
}

// Every byte that cannot start a target, by what it is: a value that names
// nothing, a byte no line can hold (a damaged line), or anything else.
TEST_F(LvalueTest, BytesThatCannotStartATarget) {
  const std::string internal = "The interpreter has gone wrong at line ";
  // Only the two ends of the message are compared, so the line number between them may be
  // anything.
  auto is_internal = [&](const std::string& text) {
    return text.starts_with(internal) && text.ends_with(" in lvalue");
  };
  for (int c = 0; c < 256; c++) {
    // The variable and array tokens and the four indirection operators. starts_lvalue must accept
    // exactly these bytes.
    bool handler = (c >= 0x01 && c <= 0x0B) || c == '!' || c == '$' || c == '?' ||
                   c == '|';
    EXPECT_EQ(starts_lvalue(static_cast<byte>(c)), handler) << c;
    // These bytes would go on to read what follows them, and the two-byte line below has nothing
    // there.
    if (handler) continue;
    // Includes the small constant token 0x12 and the string constant token 0x17 used above.
    bool value = c == 0x0C || c == 0x0D || (c >= 0x10 && c <= 0x18) || c == 0x1E ||
                 c == 0x1F;
    bool damaged = c == 0x0E || c == 0x0F || (c >= 0x19 && c <= 0x1D) || c == ' ' ||
                   c == '"' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                   (c >= 'a' && c <= 'z') || c == 0x7F || (c >= 0xEE && c <= 0xFB);
    SCOPED_TRACE(c);
    // A local buffer is enough because these bytes are rejected at once and no token is resolved,
    // so the line need not lie in the workspace.
    byte line[2] = {static_cast<byte>(c), 0};
    basicvars.current = line;
    std::string text = error_text([] { target(); });
    // Bytes in neither group, such as 0 at the end of a line or "=", give the plain syntax error.
    if (value)
      EXPECT_EQ(text, "Variable name expected");
    else if (damaged)
      EXPECT_TRUE(is_internal(text)) << text;
    else
      EXPECT_EQ(text, "Syntax error");
  }
}

}  // namespace
