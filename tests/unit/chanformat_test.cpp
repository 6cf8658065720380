// The channel data format: the bytes of each item written, every item kind
// read back, and damaged data that must raise an error without reading or
// writing past the buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "host/chanformat.h"
#include "memory_fixture.h"

namespace {

// Drives the channel item writers and readers over a temporary file. Tests either write items and
// call written() to get the bytes and rewind, or lay down raw bytes with holding(), which also
// allows five-byte reals and damaged items. Reads then take items one after another from the same
// stream, so each must consume exactly its own bytes. A C stream must be repositioned between
// writing and reading, which both helpers do.
class ChanFormatTest : public MemoryTest {
 protected:
  void SetUp() override {
    MemoryTest::SetUp();
    clear_error();
    stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
  }
  void TearDown() override {
    std::fclose(stream);
    clear_error();
    MemoryTest::TearDown();
  }

  // Everything written so far, and the stream back at its start.
  std::string written() {
    std::fflush(stream);
    std::rewind(stream);
    std::string bytes;
    // The int keeps a 0xFF byte apart from EOF.
    for (int c; (c = std::fgetc(stream)) != EOF;) bytes += static_cast<char>(c);
    std::rewind(stream);
    return bytes;
  }

  // A stream holding exactly `bytes`, positioned at its start.
  void holding(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::rewind(stream);
  }

  std::FILE* stream = nullptr;
  // Exactly the room the readers are promised, so that ASan sees any
  // byte written past it.
  std::vector<char> buffer = std::vector<char>(MAXSTRING);
};

std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

TEST_F(ChanFormatTest, ItemsAreWrittenTaggedByte) {
  ASSERT_TRUE(write_int_item(stream, 1));
  ASSERT_TRUE(write_float_item(stream, 1.0));
  ASSERT_TRUE(write_string_item(stream, "AB", 2));
  ASSERT_TRUE(write_string_item(stream, "", 0));
  ASSERT_TRUE(write_int_item(stream, -2));
  // The integer goes highest byte first. The real 1.0 is 0x3FF00000 00000000 and goes as two
  // 32-bit halves, high half first, each with its lowest byte first: 00 00 F0 3F, then four zeros.
  // The text "AB" is stored backwards after its length.
  EXPECT_EQ(written(), bytes({0x40, 0, 0, 0, 1, 0x88, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0,
                              0x00, 2, 'B', 'A', 0x00, 0, 0x40, 0xFF, 0xFF, 0xFF, 0xFE}));
}

// 255 characters still take the short form (reversed); 256 the long one.
TEST_F(ChanFormatTest, StringLengthChoosesTheForm) {
  std::string s255(254, 'a'), s256(255, 'b');
  s255 += 'z';
  s256 += 'z';
  ASSERT_TRUE(write_string_item(stream, s255.data(), 255));
  ASSERT_TRUE(write_string_item(stream, s256.data(), 256));
  std::string out = written();
  EXPECT_EQ(out.substr(0, 3), bytes({0x00, 255, 'z'}));
  // The first item takes 2 + 255 = 257 bytes, so the second starts there: a tag, then 256 as four
  // bytes with the lowest first, then the text in its normal order.
  EXPECT_EQ(out.substr(257, 6), bytes({0x01, 0x00, 0x01, 0, 0, 'b'}));
  EXPECT_EQ(out.back(), 'z');
  EXPECT_EQ(out.size(), 257u + 5u + 256u);
}

TEST_F(ChanFormatTest, NumbersReadBackExactly) {
  const int32 ints[] = {0, 1, -1, std::numeric_limits<int32>::min(),
                        std::numeric_limits<int32>::max()};
  const double reals[] = {0.0, -0.0, 1.0, -2.5e-300, 1e308,
                          std::numeric_limits<double>::denorm_min(), INFINITY};
  for (int32 i : ints) ASSERT_TRUE(write_int_item(stream, i));
  for (double r : reals) ASSERT_TRUE(write_float_item(stream, r));
  // Called for its rewind; the bytes are not needed.
  written();
  for (int32 i : ints) {
    number_item n = read_number_item(stream);
    EXPECT_TRUE(n.isint);
    EXPECT_EQ(n.intvalue, i);
  }
  for (double r : reals) {
    number_item n = read_number_item(stream);
    EXPECT_FALSE(n.isint);
    EXPECT_EQ(n.floatvalue, r);
    // -0.0 equals 0.0 in the comparison above, so only the sign bit tells them apart.
    EXPECT_EQ(std::signbit(n.floatvalue), std::signbit(r));
  }
}

TEST_F(ChanFormatTest, StringsReadBackInOrder) {
  std::string longer(70000 / 2, 'x');
  longer += "end";
  ASSERT_TRUE(write_string_item(stream, "hello", 5));
  ASSERT_TRUE(write_string_item(stream, longer.data(), static_cast<int32>(longer.size())));
  ASSERT_TRUE(write_string_item(stream, "", 0));
  written();
  ASSERT_EQ(read_string_item(stream, buffer.data()), 5);
  EXPECT_EQ(std::string(buffer.data(), 5), "hello");
  ASSERT_EQ(read_string_item(stream, buffer.data()), static_cast<int32>(longer.size()));
  EXPECT_EQ(std::string(buffer.data(), longer.size()), longer);
  EXPECT_EQ(read_string_item(stream, buffer.data()), 0);
}

// The five-byte form: mantissa (least significant byte first, sign in its
// top bit) and an exponent biased by 128.
TEST_F(ChanFormatTest, FiveByteReals) {
  // The top mantissa bit is implied and its place holds the sign. For 10.0, 0x20 in the top byte
  // gives 0.5 + 32/256 = 0.625, and 0x84 is 132 - 128 = 4, so 0.625 x 16 = 10. Five zero bytes
  // stand for 0.
  struct {
    std::initializer_list<int> body;
    double value;
  } cases[] = {
      {{0, 0, 0, 0, 0}, 0.0},          {{0, 0, 0, 0, 0x81}, 1.0},
      {{0, 0, 0, 0x80, 0x81}, -1.0},   {{0, 0, 0, 0, 0x80}, 0.5},
      {{0, 0, 0, 0x20, 0x84}, 10.0},   {{0, 0, 0, 0x40, 0x82}, 3.0},
      {{0xA2, 0xDA, 0x0F, 0x49, 0x82}, 3.14159265346825122833},
      {{0, 0, 0, 0, 0}, 0.0},
  };
  std::string data;
  for (const auto& c : cases) data += bytes({0x80}) + bytes(c.body);
  holding(data);
  for (const auto& c : cases) {
    number_item n = read_number_item(stream);
    EXPECT_FALSE(n.isint);
    EXPECT_DOUBLE_EQ(n.floatvalue, c.value);
  }
}

// Lengths are checked as unsigned before anything is copied: 0x80000000
// and 0xFFFFFFFF would pass a signed comparison.
TEST_F(ChanFormatTest, DamagedDataRaisesErrors) {
  // The first length is 0x00010001 = 65537, one above MAXSTRING. The fourth, 65536, is allowed and
  // fails only because just five characters follow. The last four rows are refused for their tag:
  // an empty string is sound data, but not for the number reader.
  struct {
    std::string data;
    bool number;
    const char* message;
  } cases[] = {
      {bytes({0x01, 0x01, 0x00, 0x01, 0x00}), false, "Character string is too long"},
      {bytes({0x01, 0x00, 0x00, 0x00, 0x80}), false, "Character string is too long"},
      {bytes({0x01, 0xFF, 0xFF, 0xFF, 0xFF}), false, "Character string is too long"},
      {bytes({0x01, 0x00, 0x00, 0x01, 0x00}) + "short", false, "Unable to read from file"},
      {bytes({0x01, 0x00, 0x00}), false, "Unable to read from file"},
      {bytes({0x00, 10}) + "abc", false, "Unable to read from file"},
      {bytes({0x00}), false, "Unable to read from file"},
      {"", false, "Unable to read from file"},
      {bytes({0x40, 1, 2, 3}), true, "Unable to read from file"},
      {bytes({0x88, 1, 2, 3, 4, 5, 6, 7}), true, "Unable to read from file"},
      {bytes({0x80, 1, 2, 3, 4}), true, "Unable to read from file"},
      {"", true, "Unable to read from file"},
      {bytes({0x41, 0, 0, 0, 0}), true, "Type mismatch: number wanted"},
      {bytes({0x00, 0}), true, "Type mismatch: number wanted"},
      {bytes({0x40, 0, 0, 0, 0}), false, "Type mismatch: string wanted"},
      {bytes({0x02, 0}), false, "Type mismatch: string wanted"},
  };
  for (const auto& c : cases) {
    std::fclose(stream);
    // A fresh file for each case, so that a cut-off item meets the end of the data and not bytes
    // left by a longer case before it.
    stream = std::tmpfile();
    holding(c.data);
    std::string message = error_text([&] {
      if (c.number)
        read_number_item(stream);
      else
        read_string_item(stream, buffer.data());
    });
    EXPECT_EQ(message, c.message) << "case of " << c.data.size() << " bytes";
  }
}

// A string of exactly the longest length is read whole into the buffer.
TEST_F(ChanFormatTest, LongestStringFitsTheBuffer) {
  // The length bytes, lowest first, make 0x00010000 = 65536, which is MAXSTRING.
  holding(bytes({0x01, 0x00, 0x00, 0x01, 0x00}) + std::string(MAXSTRING, 'm'));
  EXPECT_EQ(read_string_item(stream, buffer.data()), MAXSTRING);
  EXPECT_EQ(buffer.back(), 'm');
}

TEST_F(ChanFormatTest, AnyItemReportsItsTag) {
  holding(bytes({0x40, 0, 0, 0, 9, 0x00, 1, 'q', 0x80, 0, 0, 0, 0, 0x81}));
  number_item n{};
  // An impossible length, so the 1 seen later must come from the string read.
  int32 length = -1;
  EXPECT_EQ(read_any_item(stream, n, buffer.data(), length), chantag::INTEGER);
  EXPECT_EQ(n.intvalue, 9);
  EXPECT_EQ(read_any_item(stream, n, buffer.data(), length), chantag::SHORTSTRING);
  EXPECT_EQ(length, 1);
  EXPECT_EQ(buffer[0], 'q');
  EXPECT_EQ(read_any_item(stream, n, buffer.data(), length), chantag::FIVEBYTEREAL);
  EXPECT_EQ(n.floatvalue, 1.0);
  // The three items used up their 5 + 3 + 6 bytes; a further read meets the end and must raise an
  // error, not return a tag.
  EXPECT_EQ(error_text([&] { read_any_item(stream, n, buffer.data(), length); }),
            "Unable to read from file");
}

}  // namespace
