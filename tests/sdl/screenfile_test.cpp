// *ScreenSave and *ScreenLoad: the picture shown as a BMP file at the
// window's size (read back pixel by pixel: SDL writes 24 bits a pixel,
// rows bottom up), and a BMP file copied into the bank drawn into.
#include "window_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "sdl/teletext.h"

namespace {

struct bitmap {
  int32 width = 0, height = 0, bits = 0;
  std::vector<byte> data;
  // The colour 0xRRGGBB of pixel (x, y), y = 0 at the top.
  uint32 at(int32 x, int32 y) const {
    size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    size_t offset = word(10) + stride * static_cast<size_t>(height - 1 - y) + 3 * static_cast<size_t>(x);
    return rgb_pixel(data[offset + 2], data[offset + 1], data[offset]);
  }
  uint32 word(size_t offset) const {
    return data[offset] | data[offset + 1] << 8 | data[offset + 2] << 16 |
           static_cast<uint32>(data[offset + 3]) << 24;
  }
};

class ScreenFiles : public Window {
 protected:
  void SetUp() override {
    Window::SetUp();
    folder = std::filesystem::temp_directory_path() /
             ("tarvik_screenfile_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    Window::TearDown();
  }
  std::string path(const std::string& name) const { return (folder / name).string(); }
  bitmap read_bitmap(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    bitmap b;
    b.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (b.data.size() < 54 || b.data[0] != 'B' || b.data[1] != 'M') return b;
    b.width = static_cast<int32>(b.word(18));
    b.height = static_cast<int32>(b.word(22));
    b.bits = b.data[28];
    return b;
  }
  std::filesystem::path folder;
};

TEST_F(ScreenFiles, ASaveHoldsThePictureShownAtTheWindowsSize) {
  mode(1);
  immediate("GCOL 1:RECTANGLE FILL 0,1023,100,-100");
  immediate("*ScreenSave \"" + path("one.bmp") + "\"");  // the quotes are dropped
  bitmap b = read_bitmap("one.bmp");
  ASSERT_EQ(b.width, 640);
  ASSERT_EQ(b.height, 512);
  ASSERT_EQ(b.bits, 24);
  EXPECT_EQ(b.at(0, 0), 0xFF0000u);
  EXPECT_EQ(b.at(49, 49), 0xFF0000u);  // 25 picture pixels, two window pixels each
  EXPECT_EQ(b.at(52, 52), 0u);
  EXPECT_EQ(b.at(639, 511), 0u);
}

TEST_F(ScreenFiles, ASaveInModeSevenShowsFlashingTextToo) {
  basicvars.centiseconds = 5000;
  mode(7);
  print(std::string(1, static_cast<char>(136)) + "F");
  mode7_flashpoll();  // the hidden phase is on screen
  immediate("*ScreenSave " + path("seven.bmp"));
  bitmap b = read_bitmap("seven.bmp");
  ASSERT_EQ(b.width, 640);
  ASSERT_EQ(b.height, 500);
  EXPECT_EQ(b.at(16 + 2, 2), 0xFFFFFFu);  // the top bar of "F"
  EXPECT_EQ(shown(16 + 2, 2), 0u);
}

TEST_F(ScreenFiles, ALoadGoesIntoTheBankDrawnInto) {
  mode(1);
  immediate("GCOL 2:RECTANGLE FILL 0,1023,100,-100");
  immediate("*ScreenSave " + path("load.bmp"));
  immediate("CLS");
  EXPECT_EQ(shown(0, 0), 0u);
  immediate("*ScreenLoad " + path("load.bmp"));
  EXPECT_EQ(shown(0, 0), 0xFFFF00u);
  EXPECT_EQ(surface_row(screen.screenbank[0], 10)[10] & 0xFFFFFF, 0xFFFF00u);
  EXPECT_EQ(rgb(0, 0), 0u);  // the picture itself is unchanged
  immediate("CLS:*FX 112,2");
  immediate("*ScreenLoad " + path("load.bmp"));
  EXPECT_EQ(surface_row(screen.screenbank[1], 10)[10] & 0xFFFFFF, 0xFFFF00u);
  EXPECT_EQ(shown(0, 0), 0u);
}

TEST_F(ScreenFiles, FilesThatCannotBeWrittenOrRead) {
  EXPECT_EQ(error_of("*ScreenLoad " + path("missing.bmp")), "Unable to read from file");
  std::ofstream(path("text.bmp")) << "not a bitmap";
  EXPECT_EQ(error_of("*ScreenLoad " + path("text.bmp")), "Unable to read from file");
  EXPECT_EQ(error_of("*ScreenSave " + path("no/such/folder.bmp")), "Unable to write to file");
  // No name prints the syntax.
  immediate("*SPOOL " + path("spool"));
  immediate("*ScreenSave");
  immediate("*ScreenLoad   ");
  immediate("*SPOOL");
  std::ifstream in(path("spool"), std::ios::binary);
  std::string spooled((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(spooled.find("Syntax: ScreenSave <filename.bmp>\r\n"), std::string::npos);
  EXPECT_NE(spooled.find("Syntax: ScreenLoad <filename.bmp>\r\n"), std::string::npos);
}

}  // namespace
