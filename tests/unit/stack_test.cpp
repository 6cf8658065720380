// The BASIC stack: entries and their limits, memory blocks, frames, loop
// searches through PROC frames, saved values and the passing back of
// RETURN parameters, and the unwinding after errors.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/heap.h"
#include "memory_fixture.h"
#include "core/miscprocs.h"
#include "core/stack.h"
#include "core/strings.h"
#include "core/variables.h"

namespace {

// The helpers build lvalues, strings and heap blocks by hand, so a test can drive the stack
// functions without running a BASIC program. The lvalues point straight at a variable's record, so
// the effect of a restore can be read from that record.
class StackTest : public MemoryTest {
 protected:
  // A new variable of the program and an lvalue for it.
  static variable_record* variable(const std::string& name) {
    return create_variable(name.data(), static_cast<int32>(name.size()), nullptr);
  }
  static lvalue_ref int_lv(variable_record* vp) {
    // The type set here has to agree with the address member filled in below, because a restore
    // goes by the type to decide what it writes.
    lvalue_ref lv{lvtype::INTEGER, {}};
    lv.address.intaddr = &vp->varentry.intvalue;
    return lv;
  }
  static lvalue_ref float_lv(variable_record* vp) {
    lvalue_ref lv{lvtype::FLOAT, {}};
    lv.address.floataddr = &vp->varentry.floatvalue;
    return lv;
  }
  static lvalue_ref string_lv(variable_record* vp) {
    lvalue_ref lv{lvtype::STRING, {}};
    lv.address.straddr = &vp->varentry.stringvalue;
    return lv;
  }
  static lvalue_ref address_lv(int32 type, basic_address where) {
    // One offset can serve as a byte, word, float or $ target, so the caller names the type.
    lvalue_ref lv{type, {}};
    lv.address.offset = where;
    return lv;
  }
  static lvalue_ref as_return(lvalue_ref lv) {
    // Works on a copy, so the caller's lvalue keeps its plain type; ReturnParameterConversions
    // compares that plain type after using this.
    lv.typeinfo |= lvtype::RETURNBIT;
    return lv;
  }

  // String memory holding `text`.
  static string_descriptor new_string(const std::string& text) {
    // The descriptor owns memory from alloc_string and the text has no terminator, so the length
    // must travel with the pointer. Whoever takes the descriptor takes the memory too.
    auto length = static_cast<int32>(text.size());
    char* memory = alloc_string(length);
    std::memcpy(memory, text.data(), text.size());
    return {length, memory};
  }
  static std::string text_of(const string_descriptor& s) {
    return std::string(s.stringaddr, static_cast<size_t>(s.stringlen));
  }
  // A block of BASIC memory in the heap.
  static basic_address heap_block(int32 size) {
    byte* p = allocmem(size);
    // Cleared so that a test starts from known bytes, and returned as an offset because the
    // indirection lvalues hold offsets, not pointers.
    std::memset(p, 0, static_cast<size_t>(size));
    return basicoffset(p);
  }
  static std::string cr_text(basic_address where) {
    std::string s;
    // There is no bound on the scan, so the caller must know that a CR follows.
    for (const byte* p = basicaddr(where); *p != '\r'; p++) s += static_cast<char>(*p);
    return s;
  }

  // Leaves exactly `room` bytes between the top and the limit.
  static void leave_room(int32 room) {
    // An unaligned limit is rounded up first, so the room is counted from an aligned address: with
    // an alignment of 8, a limit ending in 3 becomes one ending in 8. The mask needs STACKALIGN to
    // be a power of two, and `room` must be a multiple of it to keep the top aligned.
    auto limit = reinterpret_cast<std::uintptr_t>(basicvars.stacklimit);
    limit = (limit + STACKALIGN - 1) & ~std::uintptr_t{STACKALIGN - 1};
    // The top is moved without unwinding, so entries above or below it are simply abandoned.
    // Writing a bottom kind at the new top gives the stack a valid top entry again.
    basicvars.stacktop = reinterpret_cast<byte*>(limit) + room;
    *reinterpret_cast<int32*>(basicvars.stacktop) = STACK_BOTTOM;
  }

  // What error_text returns when the action raises nothing.
  static constexpr const char* NOERROR = "(no error)";
  static constexpr const char* OVERFLOW = "Arithmetic stack overflow";
  static constexpr const char* BADADDRESS = "Address is out of range";
  static bool internal_error(const std::function<void()>& action) {
    std::string text = error_text(action);
    // Only the two ends are compared, because the line number between them depends on the state of
    // the run.
    return text.starts_with("The interpreter has gone wrong at line ") &&
           text.ends_with(" in stack");
  }
};

bool aligned(const void* p) {
  return reinterpret_cast<std::uintptr_t>(p) % STACKALIGN == 0;
}

TEST_F(StackTest, BottomEntryAfterInit) {
  EXPECT_EQ(get_topitem(), STACK_BOTTOM);
  // Top and safe level being equal is how the tests below recognise an empty stack.
  EXPECT_EQ(get_stacktop(), get_safestack());
  EXPECT_EQ(std::memcmp(stack_top_as<stack_bottom>()->marker, "STOP", 4), 0);
  EXPECT_LT(get_stacktop(), basicvars.himem);
  // The bottom entry lies directly under himem, with no more than the alignment padding between
  // them.
  EXPECT_GE(get_stacktop() + sizeof(stack_bottom), basicvars.himem - STACKALIGN);
  EXPECT_TRUE(aligned(get_stacktop()));
  EXPECT_EQ(basicvars.procstack, nullptr);
  EXPECT_EQ(basicvars.gosubstack, nullptr);
}

TEST_F(StackTest, ValuesComeBackWithTheirKinds) {
  char text[] = "hello";
  push_int(-7);
  push_float(2.5);
  push_string({5, text});
  // The same characters pushed with length 3 must come back as "hel", which shows that the entry's
  // length counts and not the terminator.
  push_string({3, text});
  // This one needs real string memory, because the test frees it after the pop.
  string_descriptor temp = new_string("temp");
  push_strtemp(temp.stringlen, temp.stringaddr);
  // Every entry stays 8-byte aligned, so doubles and pointers in it are.
  EXPECT_TRUE(aligned(get_stacktop()));

  EXPECT_EQ(get_topitem(), STACK_STRTEMP);
  // pop_string takes both string kinds. It does not free a temporary: the text is still readable
  // here, and the caller has to release it.
  string_descriptor s = pop_string();
  EXPECT_EQ(text_of(s), "temp");
  free_string(s.stringlen, s.stringaddr);
  EXPECT_EQ(get_topitem(), STACK_STRING);
  EXPECT_EQ(text_of(pop_string()), "hel");
  EXPECT_EQ(get_topitem(), STACK_STRING);
  // The same pointer comes back, so pushing a string does not copy its text.
  EXPECT_EQ(pop_string().stringaddr, text);
  EXPECT_EQ(get_topitem(), STACK_FLOAT);
  EXPECT_EQ(pop_float(), 2.5);
  EXPECT_EQ(get_topitem(), STACK_INT);
  EXPECT_EQ(pop_int(), -7);
  EXPECT_EQ(get_stacktop(), get_safestack());
}

TEST_F(StackTest, ArrayKindsByElementType) {
  // Two dimensions of 3 and 4 elements, so 12 in all.
  array_descriptor shape{2, 12, nullptr, {3, 4}};
  struct Case { int32 type; int32 arraykind; int32 tempkind; };
  const Case cases[] = {
      {vartype::INTEGER, STACK_INTARRAY, STACK_IATEMP},
      {vartype::FLOAT, STACK_FLOATARRAY, STACK_FATEMP},
      {vartype::STRING, STACK_STRARRAY, STACK_SATEMP},
      // Array record types are taken AND 7.
      {vartype::INTARRAY, STACK_INTARRAY, STACK_IATEMP},
      {vartype::FLOATARRAY, STACK_FLOATARRAY, STACK_FATEMP},
      {vartype::STRARRAY, STACK_STRARRAY, STACK_SATEMP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    push_array(&shape, c.type);
    EXPECT_EQ(get_topitem(), c.arraykind);
    // A plain array entry refers to the caller's descriptor, so the very same address comes back,
    // unlike the temporary below.
    EXPECT_EQ(pop_array(), &shape);
    push_arraytemp(&shape, c.type);
    EXPECT_EQ(get_topitem(), c.tempkind);
    shape.dimsize[1] = 99;  // the entry holds its own copy
    array_descriptor copy{};
    pop_arraytemp(copy);
    // Put back before the checks, so the next case starts from the original shape again.
    shape.dimsize[1] = 4;
    EXPECT_EQ(copy.dimcount, 2);
    EXPECT_EQ(copy.arrsize, 12);
    EXPECT_EQ(copy.dimsize[1], 4);
    EXPECT_EQ(get_stacktop(), get_safestack());
  }
  // No array has elements of another type.
  EXPECT_TRUE(internal_error([&] { push_array(&shape, vartype::FLOAT + 2); }));
  EXPECT_TRUE(internal_error([&] { push_arraytemp(&shape, 0); }));
  // The refused pushes must not leave a partial entry behind.
  EXPECT_EQ(get_stacktop(), get_safestack());
}

// Every push refuses to pass the limit: error 91, the top unchanged.
TEST_F(StackTest, PushesPastTheLimitRaiseError91) {
  // The closures below capture these locals by reference, so they have to outlive the table.
  variable_record* vp = variable("x");
  array_descriptor shape{1, 1, nullptr, {1}};
  error_handler_state state{0, 0, nullptr, nullptr};
  char name[] = "\xCDp";
  struct Case {
    const char* what;
    int32 size;
    std::function<void()> push;
  };
  // Each push is paired with its size from entrysize, so a push that moves the top by another
  // amount than the table says fails here.
  const std::vector<Case> cases = {
      {"int", entrysize[STACK_INT], [] { push_int(1); }},
      {"float", entrysize[STACK_FLOAT], [] { push_float(1); }},
      {"string", entrysize[STACK_STRING], [] { push_string({0, emptystring}); }},
      {"strtemp", entrysize[STACK_STRTEMP], [] { push_strtemp(0, emptystring); }},
      {"array", entrysize[STACK_INTARRAY], [&] { push_array(&shape, 2); }},
      {"arraytemp", entrysize[STACK_IATEMP], [&] { push_arraytemp(&shape, 2); }},
      {"proc", entrysize[STACK_PROC], [&] { push_proc(name, 0, basicvars.current); }},
      {"fn", entrysize[STACK_FN], [&] { push_fn(name, 0); }},
      {"gosub", entrysize[STACK_GOSUB], [] { push_gosub(); }},
      {"while", entrysize[STACK_WHILE], [] { push_while(nullptr); }},
      {"repeat", entrysize[STACK_REPEAT], [] { push_repeat(); }},
      {"intfor", entrysize[STACK_INTFOR],
       [&] { push_intfor(float_lv(vp), nullptr, 1, 1); }},
      {"floatfor", entrysize[STACK_FLOATFOR],
       [&] { push_floatfor(float_lv(vp), nullptr, 1, 1); }},
      {"data", entrysize[STACK_DATA], [] { push_data(nullptr); }},
      {"error", entrysize[STACK_ERROR], [&] { push_error(state); }},
      {"local", entrysize[STACK_LOCAL], [&] { save_float(float_lv(vp), 0); }},
      {"retparm", entrysize[STACK_RETPARM],
       [&] { save_retfloat(float_lv(vp), float_lv(vp), 0); }},
      {"restart", entrysize[STACK_RESTART], [] { make_restart(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One alignment step short of the entry is the largest aligned room that must still be
    // refused.
    leave_room(c.size - STACKALIGN);
    byte* before = get_stacktop();
    EXPECT_EQ(error_text(c.push), OVERFLOW);
    // The limit has to be checked before the top moves; otherwise the unwinding after the error
    // would start from an entry that was not filled in.
    EXPECT_EQ(get_stacktop(), before);
    // Exactly enough room is enough.
    leave_room(c.size);
    // With exactly the entry's size free, the new top lands on the rounded limit itself.
    byte* limit = get_stacktop() - c.size;
    c.push();
    EXPECT_EQ(get_stacktop(), limit);
    EXPECT_GE(get_stacktop(), basicvars.stacklimit);
  }
  // The proc, fn and gosub pushes linked their frames into the chains, but leave_room dropped
  // those frames without unwinding. The heads would go on pointing at overwritten stack memory.
  basicvars.procstack = nullptr;
  basicvars.gosubstack = nullptr;
}

TEST_F(StackTest, RunawayPushesStopAtTheLimit) {
  // The loop has no exit of its own; only the overflow error ends it.
  EXPECT_EQ(error_text([] {
              for (;;) push_float(1.0);
            }),
            OVERFLOW);
  EXPECT_GE(get_stacktop(), basicvars.stacklimit);
  // What is left is smaller than one float entry, so the error came at the first push that did not
  // fit and not earlier.
  EXPECT_LT(get_stacktop() - basicvars.stacklimit, entrysize[STACK_FLOAT]);
}

TEST_F(StackTest, OperatorStackNeedsRoomForItsOperands) {
  // make_opstack asks for more than its own entry: there must also be room for OPSTACKSIZE
  // operands of an array entry's size.
  int32 need = entrysize[STACK_OPSTACK] + OPSTACKSIZE * entrysize[STACK_INTARRAY];
  leave_room(need - STACKALIGN);
  EXPECT_EQ(error_text([] { make_opstack(); }), OVERFLOW);
  leave_room(need);
  int32* slots = make_opstack();
  EXPECT_EQ(get_topitem(), STACK_OPSTACK);
  // The returned pointer is the slot array inside the top entry, so it is good only as long as
  // that entry stays on the stack.
  EXPECT_EQ(reinterpret_cast<byte*>(slots), get_stacktop() + offsetof(stack_opstack, opstack));
}

TEST_F(StackTest, MemoryBlocksReturnNoneInsteadOfAnError) {
  byte* before = get_stacktop();
  // Rounding INT32_MAX up to a multiple of 4 would overflow an int32, so the request must be
  // turned down and not wrap to a small or negative size.
  EXPECT_EQ(alloc_stackmem(INT32_MAX), nullptr);
  EXPECT_EQ(alloc_stackmem(-4), nullptr);
  // Asking for all the free bytes must fail too, since the block's own header needs space besides
  // them.
  EXPECT_EQ(alloc_stackstrmem(static_cast<int32>(before - basicvars.stacklimit)), nullptr);
  EXPECT_EQ(get_stacktop(), before);

  byte* block = alloc_stackmem(13);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(get_topitem(), STACK_LOCARRAY);
  EXPECT_EQ(stack_top_as<stack_block>()->blocksize, 16);  // raised to 4
  EXPECT_TRUE(aligned(block));  // float elements may live here
  EXPECT_GE(block, basicvars.stacklimit);
  // All 16 rounded bytes lie below the old top, so writing to the block cannot touch the entry
  // that was there before.
  EXPECT_LE(block + 16, before);
  free_stackmem();
  EXPECT_EQ(get_stacktop(), before);
}

// A string block frees its strings when discarded; a plain block does not.
TEST_F(StackTest, DiscardingBlocks) {
  // Both kinds of block get the same content, one string descriptor, so any difference in the
  // outcome comes from the kind alone.
  for (int32 kind : {STACK_LOCSTRING, STACK_LOCARRAY}) {
    SCOPED_TRACE(kind);
    string_descriptor s = new_string("some text");
    byte* block = kind == STACK_LOCSTRING ? alloc_stackstrmem(sizeof s)
                                          : alloc_stackmem(sizeof s);
    ASSERT_NE(block, nullptr);
    std::memcpy(block, &s, sizeof s);
    discard(get_topitem());
    EXPECT_EQ(get_stacktop(), get_safestack());
    // The allocator hands a freed block out again for a request of the same length. Getting the
    // old address back therefore shows that the string was freed, and another address shows that
    // it is still in use. Later tests use the same probe.
    char* again = alloc_string(s.stringlen);
    if (kind == STACK_LOCSTRING)
      EXPECT_EQ(again, s.stringaddr);
    else
      EXPECT_NE(again, s.stringaddr);
  }
}

TEST_F(StackTest, DiscardingStringsFreesOnlyTemporaries) {
  // Equal lengths matter: both strings would be candidates for the same later request if both had
  // been freed.
  string_descriptor owned = new_string("abc");
  string_descriptor other = new_string("xyz");
  push_string(other);
  push_strtemp(owned.stringlen, owned.stringaddr);
  discard(STACK_STRTEMP);
  discard(STACK_STRING);
  EXPECT_EQ(alloc_string(3), owned.stringaddr);  // freed
  EXPECT_NE(alloc_string(3), other.stringaddr);  // still the variable's
}

TEST_F(StackTest, ImpossibleKindsAreInternalErrors) {
  for (int32 kind : {0, 1, 27, -1}) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(internal_error([kind] { discard(kind); }));
  }
}

TEST_F(StackTest, ProcAndFnFramesFormTheCallChain) {
  char pname[] = "\xCDouter";
  char fname[] = "\xADinner";
  // Only the addresses of these bytes matter; they stand for places in the program to return to.
  byte position[4] = {};
  int32 slots[OPSTACKSIZE] = {};
  restart_point outer_restart{7};
  // An expression half way through its operator stack is set up by hand, so that the frames have
  // distinct values to save and pop_fn has something to bring back.
  basicvars.current = position;
  basicvars.opstop = slots + 3;
  basicvars.oplimit = slots + OPSTACKSIZE;
  basicvars.local_restart = &outer_restart;

  push_proc(pname, 2, basicvars.current);
  // This points into the stack entry itself, so it holds only until the PROC frame is discarded.
  call_frame_info* proc = basicvars.procstack;
  ASSERT_NE(proc, nullptr);
  EXPECT_EQ(proc->lastcall, nullptr);
  EXPECT_EQ(proc->retaddr, position);
  EXPECT_EQ(proc->parmcount, 2);
  EXPECT_EQ(proc->fnprocname, pname);
  EXPECT_FALSE(safestack());

  basicvars.current = position + 1;
  push_fn(fname, 1);
  EXPECT_EQ(basicvars.procstack->lastcall, proc);
  int32* inner = make_opstack();
  // The live values are overwritten with those of the inner call; without this the checks after
  // pop_fn would pass even if it restored nothing.
  basicvars.opstop = basicvars.oplimit = inner;
  basicvars.local_restart = make_restart();

  // The restart point and the operator stack lie above the FN frame and must go first, because
  // pop_fn takes the entry on top.
  discard(STACK_RESTART);
  discard(STACK_OPSTACK);
  call_frame_info out{};
  pop_fn(out);
  EXPECT_EQ(out.retaddr, position + 1);
  EXPECT_EQ(out.fnprocname, fname);
  EXPECT_EQ(basicvars.procstack, proc);
  // pop_fn itself puts back the operator pointers and the restart point of the caller, as they
  // were when push_fn ran.
  EXPECT_EQ(basicvars.opstop, slots + 3);
  EXPECT_EQ(basicvars.oplimit, slots + OPSTACKSIZE);
  EXPECT_EQ(basicvars.local_restart, &outer_restart);

  // Discarding a PROC frame also unlinks it. Its lastcall was null, so the chain ends up empty.
  discard(STACK_PROC);
  EXPECT_EQ(basicvars.procstack, nullptr);
  EXPECT_EQ(get_stacktop(), get_safestack());
}

// An FN call lays its three entries at once; they are what the three
// pushes lay, byte for byte but the restart serial, and too little room
// overflows where one of the three pushes would.
TEST_F(StackTest, FnCallEntriesAreTheThreePushes) {
  // The literal is split because f is a hex digit and would otherwise be read as part of the
  // escape.
  char name[] = "\xAD" "f";
  byte position[4] = {};
  basicvars.current = position;
  // What the three entries take up together. This is less than the call needs free, because the
  // operator stack also demands room for its operands.
  int32 span = entrysize[STACK_FN] + entrysize[STACK_OPSTACK] + entrysize[STACK_RESTART];
  auto separately = [&] {
    push_fn(name, 1);
    // push_fncall leaves a zero in the first operator slot, so the separate way has to write one
    // as well for the bytes to match.
    make_opstack()[0] = 0;
    make_restart();
  };
  auto at_once = [&] { push_fncall(name, 1); };
  int32 need = entrysize[STACK_FN] + entrysize[STACK_OPSTACK] +
               OPSTACKSIZE * entrysize[STACK_INTARRAY];
  // The rooms run from one step below the entries' own size to one step above the full demand, so
  // both the overflowing and the succeeding side of the limit are compared.
  for (int32 room = span - STACKALIGN; room <= need + STACKALIGN; room += STACKALIGN) {
    SCOPED_TRACE(room);
    std::vector<byte> laid[2];
    std::string errors[2];
    for (int way = 0; way < 2; way++) {
      leave_room(room);
      byte* base = get_stacktop();
      // A fixed pattern makes bytes that neither way writes compare equal. It also shows what was
      // laid before an overflow, so the single call must leave the same partial result as the
      // three pushes.
      std::memset(base - span, 0xA5, static_cast<size_t>(span));
      // The old chain head and the current position are saved in the FN frame, so both ways must
      // start from the same values.
      basicvars.procstack = nullptr;
      basicvars.current = position;
      errors[way] = error_text(way == 0 ? std::function<void()>(separately) : at_once);
      laid[way].assign(base - span, base);
      if (errors[way] == NOERROR) {
        EXPECT_EQ(get_stacktop(), base - span);
        // The serial differs by design and is blanked on both sides. The stack grows downwards, so
        // the restart entry, laid last, is at the start of the copied bytes.
        std::memset(laid[way].data() + offsetof(stack_restart, restart), 0, 4);
      }
    }
    EXPECT_EQ(errors[0], errors[1]);
    for (size_t n = 0; n < laid[0].size(); n++)
      ASSERT_EQ(laid[0][n], laid[1][n]) << "byte " << n;
  }
  leave_room(need);
  byte* base = get_stacktop();
  fn_entries entries = push_fncall(name, 1);
  // The FN entry lies directly under the old top, the operator stack under it and the restart
  // point lowest, at the new top.
  EXPECT_EQ(entries.frame, base - entrysize[STACK_FN]);
  EXPECT_EQ(reinterpret_cast<byte*>(basicvars.procstack), entries.frame + offsetof(stack_fn, frame));
  EXPECT_EQ(reinterpret_cast<byte*>(entries.ops),
            entries.frame - entrysize[STACK_OPSTACK] + offsetof(stack_opstack, opstack));
  EXPECT_EQ(reinterpret_cast<byte*>(entries.restart),
            get_stacktop() + offsetof(stack_restart, restart));
  // The frame is not popped, so the chain head is cleared by hand.
  basicvars.procstack = nullptr;
}

TEST_F(StackTest, GosubChain) {
  byte positions[2] = {};
  basicvars.current = positions;
  push_gosub();
  gosub_frame* first = basicvars.gosubstack;
  basicvars.current = positions + 1;
  push_gosub();
  EXPECT_EQ(basicvars.gosubstack->lastgosub, first);
  // Discarding the inner entry must step the chain back just as a pop does, or the next RETURN
  // would use a frame that is gone.
  discard(STACK_GOSUB);
  EXPECT_EQ(basicvars.gosubstack, first);
  // The value popped is the position that was current at the first push.
  EXPECT_EQ(pop_gosub(), positions);
  EXPECT_EQ(basicvars.gosubstack, nullptr);
}

// Restart points hold an identity only: two FN calls' points differ.
TEST_F(StackTest, RestartPointsAreDistinct) {
  restart_point* a = make_restart();
  restart_point* b = make_restart();
  // Both entries are still on the stack, and entries do not move, so both serials can be read.
  EXPECT_NE(a->serial, b->serial);
  EXPECT_EQ(get_topitem(), STACK_RESTART);
  EXPECT_LE(entrysize[STACK_RESTART], 16);
}

TEST_F(StackTest, SafeStackOnlyWithTheExpressionMachinery) {
  make_opstack();
  EXPECT_TRUE(safestack());
  // A single value above the operator stack is enough to make the answer false.
  push_int(1);
  EXPECT_FALSE(safestack());
  pop_int();
  char name[] = "\xCDp";
  push_proc(name, 0, basicvars.current);
  // The top entry is an operator stack again, yet the PROC frame beneath it decides the answer.
  make_opstack();
  EXPECT_FALSE(safestack());  // a PROC is active
}

TEST_F(StackTest, ClearStackRestoresNothing) {
  variable_record* x = variable("x%");
  x->varentry.intvalue = 5;
  char name[] = "\xCDp";
  push_proc(name, 0, basicvars.current);
  push_gosub();
  // The saved value 1 differs from the current 5, so a restore by clear_stack would be seen.
  save_int(int_lv(x), 1);
  clear_stack();
  EXPECT_EQ(x->varentry.intvalue, 5);
  EXPECT_EQ(get_stacktop(), get_safestack());
  EXPECT_EQ(basicvars.procstack, nullptr);
  EXPECT_EQ(basicvars.gosubstack, nullptr);
}

// ENDWHILE in a PROC called from inside a WHILE loop unwinds the PROC and
// puts its LOCAL values back.
TEST_F(StackTest, LoopSearchUnwindsProcFrames) {
  variable_record* x = variable("x");
  variable_record* s = variable("s$");
  x->varentry.floatvalue = 1.0;
  s->varentry.stringvalue = new_string("outer");
  byte condition[1] = {};
  char name[] = "\xCDp";
  push_while(condition);
  stack_while* loop = stack_top_as<stack_while>();
  push_proc(name, 0, basicvars.current);
  make_opstack();
  // Saving and then changing the variable is what LOCAL amounts to: the entry keeps 1.0 while the
  // variable holds 42.
  save_float(float_lv(x), x->varentry.floatvalue);
  x->varentry.floatvalue = 42.0;
  // The old descriptor moves to the stack entry and is not freed, so the variable can be given new
  // memory next.
  save_string(string_lv(s), s->varentry.stringvalue);
  s->varentry.stringvalue = new_string("inner");
  push_int(3);

  // The search removes the integer, both saved values, the operator stack and the PROC frame on
  // its way, and leaves the WHILE entry on top for pop_while.
  EXPECT_EQ(get_while(), loop);
  EXPECT_EQ(loop->condition, condition);
  EXPECT_EQ(x->varentry.floatvalue, 1.0);
  EXPECT_EQ(text_of(s->varentry.stringvalue), "outer");
  EXPECT_EQ(basicvars.procstack, nullptr);
  pop_while();
  EXPECT_EQ(get_stacktop(), get_safestack());
}

TEST_F(StackTest, LoopSearchStopsAtOtherLoopsAndTheBottom) {
  variable_record* i = variable("i%");
  push_intfor(int_lv(i), nullptr, 10, 1);
  stack_for* outer = stack_top_as<stack_for>();
  push_while(nullptr);
  push_int(1);
  // NEXT inside a WHILE inside a FOR: the WHILE entry is not disposable.
  EXPECT_EQ(get_for(), nullptr);
  // The integer above it is gone although the search failed; only the loop entry stopped it.
  EXPECT_EQ(get_topitem(), STACK_WHILE);
  EXPECT_EQ(get_repeat(), nullptr);
  pop_while();
  // With the WHILE out of the way the same search finds the FOR entry, still whole.
  EXPECT_EQ(get_for(), outer);
  EXPECT_EQ(outer->limit.intvalue, 10);
  pop_for();
  // Nothing but disposable entries above the bottom.
  char name[] = "\xCDp";
  push_gosub();
  push_proc(name, 0, basicvars.current);
  // A null result does not mean an untouched stack: the PROC and GOSUB frames were discarded and
  // unlinked before the bottom was reached.
  EXPECT_EQ(get_for(), nullptr);
  EXPECT_EQ(get_stacktop(), get_safestack());
  EXPECT_EQ(basicvars.procstack, nullptr);
  EXPECT_EQ(basicvars.gosubstack, nullptr);
}

TEST_F(StackTest, LoopSearchPutsBackDataAndErrorState) {
  byte data[2] = {};
  byte handler[1] = {};
  basicvars.datacur = data;
  basicvars.error_handler = {1, 0, handler, nullptr};
  push_repeat();
  stack_repeat* loop = stack_top_as<stack_repeat>();
  // The old DATA pointer and, below, the old handler are saved before the live ones change, so
  // discarding the entries has something to put back.
  push_data(basicvars.datacur);
  basicvars.datacur = data + 1;
  push_error(basicvars.error_handler);
  basicvars.error_handler = {0, 0, nullptr, nullptr};
  string_descriptor temp = new_string("t");
  push_strtemp(temp.stringlen, temp.stringaddr);
  EXPECT_EQ(get_repeat(), loop);
  EXPECT_EQ(basicvars.datacur, data);
  EXPECT_EQ(basicvars.error_handler.islocal, 1);
  EXPECT_EQ(basicvars.error_handler.current, handler);
  // The temporary string above the loop was freed during the search.
  EXPECT_EQ(alloc_string(1), temp.stringaddr);
}

TEST_F(StackTest, EmptyStackStopsAtTheWantedKind) {
  variable_record* x = variable("x%");
  char name[] = "\xCDp";
  push_proc(name, 0, basicvars.current);
  save_int(int_lv(x), 9);
  x->varentry.intvalue = 1;
  push_while(nullptr);
  push_int(5);
  // Unlike a loop search, this goes through the WHILE entry. It restores x% from its saved 9 and
  // leaves the wanted PROC entry itself in place.
  empty_stack(STACK_PROC);
  EXPECT_EQ(get_topitem(), STACK_PROC);
  EXPECT_EQ(x->varentry.intvalue, 9);
}

// LOCAL values put back through every kind of target.
TEST_F(StackTest, RestorePutsBackEveryTargetKind) {
  // The block is shared out as a byte at 0, a word at 4, a float at 8 and text from 16, so the
  // targets do not overlap.
  basic_address buffer = heap_block(32);
  variable_record* i = variable("i%");
  variable_record* f = variable("f");
  variable_record* s = variable("s$");
  variable_record* a = variable("a(");
  array_descriptor saved_array{1, 1, nullptr, {1}};
  array_descriptor other_array{1, 2, nullptr, {2}};
  a->varentry.arrayvalue = &saved_array;
  s->varentry.stringvalue = new_string("old");
  lvalue_ref arr{lvtype::FLOATARRAY, {}};
  arr.address.arrayaddr = &a->varentry.arrayvalue;

  store_integer(buffer + 4, 0x11223344);
  store_float(buffer + 8, 1.5);
  std::memcpy(basicaddr(buffer + 16), "abc\r", 4);

  save_int(int_lv(i), 3);
  save_float(float_lv(f), 4.5);
  save_string(string_lv(s), s->varentry.stringvalue);
  // No value is passed: the array pointer to keep is read through the lvalue, so this must come
  // before the variable is changed.
  save_array(arr);
  save_int(address_lv(lvtype::BYTEIND, buffer), 0x1FF);
  save_int(address_lv(lvtype::WORDIND, buffer + 4), get_integer(buffer + 4));
  save_float(address_lv(lvtype::FLOATIND, buffer + 8), get_float(buffer + 8));
  // Text saved for a $ target carries its CR with it.
  save_string(address_lv(lvtype::DOLSTRIND, buffer + 16), new_string("abc\r"));

  i->varentry.intvalue = 30;
  f->varentry.floatvalue = 45;
  s->varentry.stringvalue = new_string("new value");
  // Remembered to find out after the restore whether the replaced text was freed.
  char* new_text = s->varentry.stringvalue.stringaddr;
  a->varentry.arrayvalue = &other_array;
  store_integer(buffer + 4, 0);
  store_float(buffer + 8, 0);
  // Longer than the saved text, so the restore has to write the CR as well: the bytes become
  // "abc", CR, "zz", CR, and reading stops at the first CR.
  std::memcpy(basicaddr(buffer + 16), "zzzzzz\r", 7);

  // The count must equal the eight saves above. The entries come off in the reverse order of
  // saving.
  restore(8);
  EXPECT_EQ(get_stacktop(), get_safestack());
  EXPECT_EQ(i->varentry.intvalue, 3);
  EXPECT_EQ(f->varentry.floatvalue, 4.5);
  EXPECT_EQ(text_of(s->varentry.stringvalue), "old");
  EXPECT_EQ(a->varentry.arrayvalue, &saved_array);
  EXPECT_EQ(*basicaddr(buffer), 0xFF);  // the low 8 bits
  EXPECT_EQ(get_integer(buffer + 4), 0x11223344);
  EXPECT_EQ(get_float(buffer + 8), 1.5);
  EXPECT_EQ(cr_text(buffer + 16), "abc");
  EXPECT_EQ(alloc_string(9), new_text);  // the replaced string was freed
}

TEST_F(StackTest, RestoreOfAnUnknownTargetIsAnInternalError) {
  // Saving accepts a target type that it has no rule for; the type is looked at only when the
  // value is put back.
  save_int(address_lv(5, 0), 0);
  EXPECT_TRUE(internal_error([] { restore(1); }));
}

// DEF PROCp(RETURN x, RETURN y) called as PROCp(a, a): the parameters are
// bound last first, so the first one's entry is on top.
TEST_F(StackTest, TwoReturnParametersOnOneVariableKeepTheFirst) {
  variable_record* x = variable("x");
  variable_record* y = variable("y");
  variable_record* a = variable("a");
  x->varentry.floatvalue = 100;
  y->varentry.floatvalue = 200;
  a->varentry.floatvalue = 1;
  // The entry for y is laid first and so handled last.
  save_retfloat(float_lv(a), as_return(float_lv(y)), y->varentry.floatvalue);
  save_retfloat(float_lv(a), as_return(float_lv(x)), x->varentry.floatvalue);
  x->varentry.floatvalue = 10;
  y->varentry.floatvalue = 20;
  // The entry for x comes off first and gives a its 10. The 20 from y must then not replace it,
  // while both formals still return to 100 and 200.
  restore_parameters(2);
  EXPECT_EQ(a->varentry.floatvalue, 10);
  EXPECT_EQ(x->varentry.floatvalue, 100);
  EXPECT_EQ(y->varentry.floatvalue, 200);
  EXPECT_EQ(get_stacktop(), get_safestack());
}

// DEF PROCq(x, RETURN y) called as PROCq(a, a).
TEST_F(StackTest, PlainAndReturnParameterOnOneVariable) {
  variable_record* x = variable("x");
  variable_record* y = variable("y");
  variable_record* a = variable("a");
  x->varentry.floatvalue = 100;
  y->varentry.floatvalue = 200;
  save_retfloat(float_lv(a), as_return(float_lv(y)), y->varentry.floatvalue);
  // A plain parameter is saved as an ordinary local value, with no actual to pass anything back
  // to.
  save_float(float_lv(x), x->varentry.floatvalue);
  x->varentry.floatvalue = 10;
  y->varentry.floatvalue = 20;
  // Taking off x only restores its 100; a gets 20 from y, the one RETURN parameter.
  restore_parameters(2);
  EXPECT_EQ(a->varentry.floatvalue, 20);
  EXPECT_EQ(x->varentry.floatvalue, 100);
  EXPECT_EQ(y->varentry.floatvalue, 200);
}

// String RETURN parameters hand their memory on: no string is freed twice
// or lost when both name the same actual.
TEST_F(StackTest, StringReturnParametersOnOneVariable) {
  variable_record* x = variable("x$");
  variable_record* y = variable("y$");
  variable_record* a = variable("a$");
  a->varentry.stringvalue = new_string("start");
  // The addresses of the strings that should be released are kept for the allocation probe at the
  // end.
  char* start = a->varentry.stringvalue.stringaddr;
  save_retstring(string_lv(a), as_return(string_lv(y)), y->varentry.stringvalue);
  // Both formals were still empty when saved, so they have to come back with length 0.
  save_retstring(string_lv(a), as_return(string_lv(x)), x->varentry.stringvalue);
  x->varentry.stringvalue = new_string("from x");
  y->varentry.stringvalue = new_string("from y");
  char* yfinal = y->varentry.stringvalue.stringaddr;
  restore_parameters(2);
  EXPECT_EQ(text_of(a->varentry.stringvalue), "from x");
  EXPECT_EQ(x->varentry.stringvalue.stringlen, 0);
  EXPECT_EQ(y->varentry.stringvalue.stringlen, 0);
  // Both "start" (5) and "from y" (6) went back to string memory.
  EXPECT_EQ(alloc_string(5), start);
  // "from x" is six characters long as well, but a owns it now, so the block handed out must be
  // the one of "from y".
  EXPECT_EQ(alloc_string(6), yfinal);
}

// The final value is converted to the actual's type.
TEST_F(StackTest, ReturnParameterConversions) {
  basic_address buffer = heap_block(16);
  variable_record* fi = variable("fi%");
  variable_record* ff = variable("ff");
  variable_record* ai = variable("ai%");
  variable_record* af = variable("af");
  struct Case {
    const char* what;
    lvalue_ref formal;
    lvalue_ref actual;
    double final_value;
    double expected;
    // A function, because each case reads its result from a different place and in a different
    // type.
    std::function<double()> result;
  };
  // The negative case tells rounding down from cutting off: -2.5 becomes -3, not -2. The byte case
  // keeps 0x34 of 0x1234.
  const std::vector<Case> cases = {
      {"float to integer rounds down", float_lv(ff), int_lv(ai), 7.9, 7,
       [ai] { return ai->varentry.intvalue; }},
      {"integer to float", int_lv(fi), float_lv(af), -3, -3,
       [af] { return af->varentry.floatvalue; }},
      {"integer to byte keeps low bits", int_lv(fi),
       address_lv(lvtype::BYTEIND, buffer), 0x1234, 0x34,
       [buffer] { return *basicaddr(buffer); }},
      {"float to word", float_lv(ff), address_lv(lvtype::WORDIND, buffer + 4),
       -2.5, -3, [buffer] { return get_integer(buffer + 4); }},
      {"integer to float at address", int_lv(fi),
       address_lv(lvtype::FLOATIND, buffer + 8), 12, 12,
       [buffer] { return get_float(buffer + 8); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The formal's type selects both the save function and the variable that receives the final
    // value. The 55 is the formal's value from before the call.
    if (c.formal.typeinfo == lvtype::INTEGER) {
      save_retint(c.actual, as_return(c.formal), 55);
      fi->varentry.intvalue = static_cast<int32>(c.final_value);
    } else {
      save_retfloat(c.actual, as_return(c.formal), 55);
      ff->varentry.floatvalue = c.final_value;
    }
    restore_parameters(1);
    EXPECT_EQ(c.result(), c.expected);
    // Whatever the actual received, the formal itself must be back at 55.
    EXPECT_EQ(c.formal.typeinfo == lvtype::INTEGER ? fi->varentry.intvalue
                                                   : ff->varentry.floatvalue,
              55);
  }
}

// A string variable's final text stored at a BASIC address gets its CR;
// a $ formal's text goes to a string variable without it.
TEST_F(StackTest, ReturnParametersAtBasicAddresses) {
  basic_address buffer = heap_block(32);
  variable_record* s = variable("s$");
  variable_record* t = variable("t$");
  // The filler shows where writing stopped: five characters and a CR take six bytes, and the
  // seventh must still be a dash.
  std::memset(basicaddr(buffer), '-', 16);
  save_retstring(address_lv(lvtype::DOLSTRIND, buffer), as_return(string_lv(s)),
                 s->varentry.stringvalue);
  s->varentry.stringvalue = new_string("hello");
  restore_parameters(1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(basicaddr(buffer)), 7), "hello\r-");
  EXPECT_EQ(s->varentry.stringvalue.stringlen, 0);

  // Formal $buffer+16, which held "old" when the call began.
  basic_address formal = buffer + 16;
  std::memcpy(basicaddr(formal), "final\r", 6);
  // The entry holds the text to put back, while the final text is read from memory at the formal's
  // address.
  save_retstring(string_lv(t), as_return(address_lv(lvtype::DOLSTRIND, formal)),
                 new_string("old\r"));
  restore_parameters(1);
  EXPECT_EQ(text_of(t->varentry.stringvalue), "final");
  EXPECT_EQ(cr_text(formal), "old");
}

// The whole text and its CR are checked before anything is written.
TEST_F(StackTest, ReturnTextAtTheEndOfMemoryIsChecked) {
  basic_address buffer = heap_block(64);
  byte* saved_end = basicvars.end;
  // The end is moved into the middle of the block, so the bytes beyond it are still real memory
  // and the test can find the edge by trying.
  basicvars.end = basicaddr(buffer + 32);
  auto writable = [](basic_address at, uint32 size) {
    return error_text([&] { check_write(at, size); }) == NOERROR;
  };
  const std::string text = "12345";
  auto length = static_cast<uint32>(text.size());
  // Starting at the lowered end, the address steps down to the highest one where five bytes may
  // still be written. The sixth, for the CR, then falls outside.
  basic_address at = buffer + 32;
  while (!writable(at, length)) at--;
  ASSERT_FALSE(writable(at, length + 1));
  std::memset(basicaddr(buffer), '-', 32);

  variable_record* s = variable("s$");
  save_retstring(address_lv(lvtype::DOLSTRIND, at), as_return(string_lv(s)),
                 s->varentry.stringvalue);
  s->varentry.stringvalue = new_string(text);
  EXPECT_EQ(error_text([] { restore_parameters(1); }), BADADDRESS);
  basicvars.end = saved_end;
  // Even the five characters that would have fitted must not be written, or a failed return would
  // leave text without its CR.
  for (basic_address p = buffer; p < buffer + 32; p++) EXPECT_EQ(*basicaddr(p), '-');
}

TEST_F(StackTest, ResetStackRestoresDownToTheLevel) {
  variable_record* x = variable("x%");
  x->varentry.intvalue = 1;
  char name[] = "\xCDp";
  push_int(1);
  // The level lies between whole entries, just above the integer that has to survive.
  byte* level = get_stacktop();
  push_proc(name, 0, basicvars.current);
  save_int(int_lv(x), 1);
  x->varentry.intvalue = 2;
  ASSERT_NE(alloc_stackmem(20), nullptr);
  push_float(3);
  // The float, the memory block, the saved value and the PROC frame go in turn, each with its own
  // effect, so x% is 1 again and the call chain is empty.
  reset_stack(level);
  EXPECT_EQ(get_stacktop(), level);
  EXPECT_EQ(x->varentry.intvalue, 1);
  EXPECT_EQ(basicvars.procstack, nullptr);
  EXPECT_EQ(get_topitem(), STACK_INT);
}

TEST_F(StackTest, ResetStackToALevelInsideAnEntry) {
  push_int(1);
  push_float(1);
  // Four bytes into the float entry, where no entry begins.
  byte* inside = get_stacktop() + 4;
  push_int(2);
  // Taking off the integer leaves the top below the level and taking off the float carries it
  // past, so the level is never met exactly.
  EXPECT_TRUE(internal_error([inside] { reset_stack(inside); }));
  // After such an error the stack is left empty, not somewhere between the entries.
  EXPECT_EQ(get_stacktop(), get_safestack());
}

}  // namespace
