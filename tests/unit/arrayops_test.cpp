// Whole-array expressions as the stack sees them: the kind of temporary
// each operand pairing gives, its elements, and that exactly one result
// entry with its element block replaces the operands, whichever operand's
// storage the result ended up in.
#include <string>
#include <vector>

#include "function_fixture.h"

namespace {

class ArrayOpsTest : public FunctionTest {
 protected:
  void SetUp() override {
    FunctionTest::SetUp();
    dim("A%(", "2)");
    dim("B(", "2)");
    dim("M(", "1,2)");
    dim("V(", "2)");
    set_ints("A%(", {1, 2, 3});
    set_floats("B(", {0.5, 1, 2});
    set_floats("M(", {1, 2, 3, 4, 5, 6});
    set_floats("V(", {1, 2, 3});
  }

  void set_ints(const std::string& name, std::vector<int32> values) {
    int32* e = elements<int32>(name);
    for (std::size_t i = 0; i < values.size(); i++) e[i] = values[i];
  }

  void set_floats(const std::string& name, std::vector<double> values) {
    double* e = elements<double>(name);
    for (std::size_t i = 0; i < values.size(); i++) e[i] = values[i];
  }

  // Evaluates `text`, checks that one temporary (entry and block, nothing
  // else) sits where the stack top was, and returns its kind and values.
  std::pair<int32, std::vector<double>> temporary_of(const std::string& text) {
    start(text);
    byte* before = basicvars.stacktop;
    expression();
    EXPECT_EQ(*basicvars.current, tok::ENDLINE) << text;
    int32 kind = get_topitem();
    std::vector<double> values;
    if (kind != STACK_IATEMP && kind != STACK_FATEMP) {
      ADD_FAILURE() << text << ": kind " << kind;
      basicvars.stacktop = before;
      return {kind, values};
    }
    byte* entry = basicvars.stacktop;
    byte* block = entry + entrysize[kind];
    EXPECT_EQ(get_topitem(), kind);
    EXPECT_EQ(reinterpret_cast<stack_entry*>(block)->itemtype, STACK_LOCARRAY) << text;
    EXPECT_EQ(block + entry_span(block), before) << text << ": stack left uneven";
    array_descriptor d;
    pop_arraytemp(d);
    EXPECT_EQ(d.arraystart, block + stack_size(sizeof(stack_block))) << text;
    for (int32 i = 0; i < d.arrsize; i++)
      values.push_back(kind == STACK_IATEMP ? static_cast<const int32*>(d.arraystart)[i]
                                            : static_cast<const double*>(d.arraystart)[i]);
    free_stackmem();
    EXPECT_EQ(basicvars.stacktop, before) << text;
    return {kind, values};
  }
};

TEST_F(ArrayOpsTest, ResultKindAndElementsByOperandPairing) {
  const struct {
    const char* text;
    int32 kind;
    std::vector<double> values;
  } cases[] = {
      {"A%()+1", STACK_IATEMP, {2, 3, 4}},
      {"1+A%()", STACK_IATEMP, {2, 3, 4}},
      {"A%()-A%()", STACK_IATEMP, {0, 0, 0}},
      {"A%()*3", STACK_IATEMP, {3, 6, 9}},
      {"A%()+0.5", STACK_FATEMP, {1.5, 2.5, 3.5}},
      {"A%()/1", STACK_FATEMP, {1, 2, 3}},
      {"A%()*1E9", STACK_FATEMP, {1e9, 2e9, 3e9}},
      {"B()*2", STACK_FATEMP, {1, 2, 4}},
      {"A%()+B()", STACK_FATEMP, {1.5, 3, 5}},
      {"B() DIV 1", STACK_IATEMP, {0, 1, 2}},
      {"7.5 MOD A%()", STACK_IATEMP, {0, 1, 1}},
      {"B()*2 DIV A%()", STACK_IATEMP, {1, 1, 1}},
      // Temporaries on the left, on the right and on both sides, of the
      // result's type or not.
      {"(B()*2)+1", STACK_FATEMP, {2, 3, 5}},
      {"1-(B()*2)", STACK_FATEMP, {0, -1, -3}},
      {"B()+(B()*2)", STACK_FATEMP, {1.5, 3, 6}},
      {"(A%()+1)+(B()*2)", STACK_FATEMP, {3, 5, 8}},
      {"(B()*2)+(A%()+1)", STACK_FATEMP, {3, 5, 8}},
      {"(A%()+1)*(A%()-1)", STACK_IATEMP, {0, 3, 8}},
      {"(B()*4) DIV (B()*2)", STACK_IATEMP, {2, 2, 2}},
      {"A%()*2+B()*2", STACK_FATEMP, {3, 6, 10}},
      // Products: the vector, the matrix-vector and an element-wise step
      // on the product's temporary.
      {"V().V()", STACK_FATEMP, {14}},
      {"M().V()", STACK_FATEMP, {14, 32}},
      {"M().V()*2+1", STACK_FATEMP, {29, 65}},
  };
  for (const auto& c : cases) {
    auto [kind, values] = temporary_of(c.text);
    EXPECT_EQ(kind, c.kind) << c.text;
    EXPECT_EQ(values, c.values) << c.text;
  }
}

TEST_F(ArrayOpsTest, OperatorsNeverChangeTheirArrays) {
  const char* texts[] = {"A%()*1000000000", "B()/0", "(B()+1) DIV (B()-1)",
                         "A%()+1+B()*0+A%() MOD 0"};
  for (const char* text : texts) {
    byte* before = basicvars.stacktop;
    EXPECT_NE(fails(text), "(no error)") << text;
    basicvars.stacktop = before;
  }
  const int32* a = elements<int32>("A%(");
  const double* b = elements<double>("B(");
  EXPECT_EQ(std::vector<int32>(a, a + 3), (std::vector<int32>{1, 2, 3}));
  EXPECT_EQ(std::vector<double>(b, b + 3), (std::vector<double>{0.5, 1, 2}));
}

}  // namespace
