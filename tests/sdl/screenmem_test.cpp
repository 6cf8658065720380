// The screen memory: the picture's pixels at the BASIC address that
// Tarvik_GetVideoDriver gives, read and written by every path into BASIC
// memory, each access checked whole; Tarvik_AccessVideoRAM.
#include "window_fixture.h"

#include <cstdio>
#include <filesystem>

#include "sdl/screenmem_sdl.h"

namespace {

class ScreenMemory : public Window {
 protected:
  // B% the screen memory's address, S% its size, after a mode change.
  static void in_mode(int n) {
    mode(n);
    immediate("SYS \"Tarvik_GetVideoDriver\" TO D$,L%,B%,S%,T%");
  }
};

TEST_F(ScreenMemory, TheVideoDriverCallSaysWhereTheMemoryIs) {
  in_mode(0);
  EXPECT_EQ(string_of("D$"), "dummy");
  EXPECT_EQ(value("L%"), 5);
  EXPECT_EQ(static_cast<uint32>(value("B%")), screen_memory_address());
  EXPECT_EQ(value("S%"), 640 * 256 * 4);
  EXPECT_EQ(static_cast<uint32>(value("T%")), 0xFFFF7C00u);
  // The same address in every mode; the size follows the picture.
  in_mode(1);
  EXPECT_EQ(static_cast<uint32>(value("B%")), screen_memory_address());
  EXPECT_EQ(value("S%"), 320 * 256 * 4);
}

TEST_F(ScreenMemory, AByteWrittenChangesItsPixelAtOnce) {
  in_mode(1);  // two window pixels across and down a picture pixel
  immediate("?B%=255");
  EXPECT_EQ(rgb(0, 0), 0x0000FFu);
  EXPECT_EQ(shown(1, 1), 0x0000FFu);
  // Word n is pixel (n MOD xres, n DIV xres) of the picture.
  immediate("!(B%+4*(320*2+5))=&FF0000");
  EXPECT_EQ(rgb(5, 2), 0xFF0000u);
  EXPECT_EQ(shown(11, 5), 0xFF0000u);
  EXPECT_EQ(shown(12, 5), 0u);
  // A $ store shows its text's bytes too.
  immediate("$(B%+4*320)=\"ABC\"");
  EXPECT_EQ(pixel(0, 1), 0x0D434241u);
  EXPECT_EQ(shown(0, 2), 0x434241u);
}

TEST_F(ScreenMemory, AWordReadsAsTheColourAndTheLogicalColour) {
  in_mode(1);
  immediate("GCOL 2:PLOT 69,0,1023");
  EXPECT_EQ(value("!B%"), 0x02FFFF00);
  EXPECT_EQ(value("B%?1"), 0xFF);
  EXPECT_EQ(value("B%!0"), 0x02FFFF00);
  EXPECT_EQ(value("POINT(0,1023)"), 2);
}

TEST_F(ScreenMemory, EveryAccessMustLieWhollyInside) {
  in_mode(1);
  EXPECT_EQ(error_of("A%=?(B%+S%-1)"), "");
  EXPECT_EQ(error_of("A%=!(B%+S%-4)"), "");
  EXPECT_EQ(error_of("A%=!(B%+S%-3)"), "Address is out of range");
  EXPECT_EQ(error_of("?(B%+S%)=1"), "Address is out of range");
  EXPECT_EQ(error_of("A=|(B%+S%-7)"), "Address is out of range");
  EXPECT_EQ(error_of("A%=?(B%-1)"), "Address is out of range");
  // A $ store's CR counts: nothing is written when it would not fit.
  immediate("!(B%+S%-4)=0");
  EXPECT_EQ(error_of("$(B%+S%-2)=\"AB\""), "Address is out of range");
  EXPECT_EQ(value("!(B%+S%-4)"), 0);
  EXPECT_EQ(error_of("$(B%+S%-2)=\"A\""), "");
  EXPECT_EQ(value("!(B%+S%-4)"), 0x0D410000);
  // A smaller mode leaves the end of a larger one out of reach.
  in_mode(0);
  immediate("E%=B%+S%-4");
  in_mode(1);
  EXPECT_EQ(error_of("A%=!E%"), "Address is out of range");
}

TEST_F(ScreenMemory, OtherPathsIntoTheMemory) {
  in_mode(1);
  immediate("!B%=5:!B%+=1:?(B%+4)=7:?(B%+4)+=1:|(B%+8)=1.5");
  EXPECT_EQ(value("!B%"), 6);
  EXPECT_EQ(value("?(B%+4)"), 8);
  immediate("F=|(B%+8)");
  EXPECT_EQ(variable("F")->varentry.floatvalue, 1.5);
  immediate("FOR ?(B%+20)=1 TO 3:NEXT");
  EXPECT_EQ(value("?(B%+20)"), 4);
  immediate("A$=\"XYZ\":SWAP A$,$(B%+40)");
  EXPECT_EQ(value("!(B%+40)"), 0x0D5A5958);
  // *SAVE and *LOAD between a file and the screen memory.
  std::string file = (std::filesystem::temp_directory_path() / "tarvik_screenmem_save").string();
  immediate("OSCLI \"SAVE " + file + " \"+STR$~B%+\" +8\"");
  immediate("OSCLI \"LOAD " + file + " \"+STR$~(B%+64)");
  EXPECT_EQ(value("!(B%+64)"), 6);
  EXPECT_EQ(value("?(B%+68)"), 8);
  // Texts that SYS calls read: a command for OS_CLI, bytes for OS_WriteN.
  immediate("$(B%+80)=\"FX 112,2\":?(B%+88)=0:SYS \"OS_CLI\",B%+80");
  immediate("SYS \"OS_Byte\",250,0,255 TO ,W%");
  EXPECT_EQ(value("W%"), 2);
  immediate("$(B%+96)=\"PQR\":OSCLI \"SPOOL " + file + "\":SYS \"OS_WriteN\",B%+96,3:*SPOOL");
  std::FILE* spooled = std::fopen(file.c_str(), "rb");
  ASSERT_NE(spooled, nullptr);
  char text[8] = {};
  EXPECT_EQ(std::fread(text, 1, sizeof text, spooled), 3u);
  std::fclose(spooled);
  std::remove(file.c_str());
  EXPECT_STREQ(text, "PQR");
}

TEST_F(ScreenMemory, AccessVideoRamReadsAndWritesWords) {
  in_mode(1);
  immediate("SYS \"Tarvik_AccessVideoRAM\",1,5,&FF00");
  EXPECT_EQ(rgb(5, 0), 0x00FF00u);
  EXPECT_EQ(shown(10, 0), 0x00FF00u);
  immediate("SYS \"Tarvik_AccessVideoRAM\",0,5 TO ,,W%");
  EXPECT_EQ(value("W%"), 0xFF00);
  // Indexes outside the memory, negative ones included, do nothing.
  uint32 last = pixel(319, 255);
  immediate("SYS \"Tarvik_AccessVideoRAM\",1,S% DIV 4,&FF");
  immediate("SYS \"Tarvik_AccessVideoRAM\",1,-1,&FF");
  EXPECT_EQ(pixel(319, 255), last);
  immediate("W%=1:SYS \"Tarvik_AccessVideoRAM\",0,-1 TO ,,W%");
  EXPECT_EQ(value("W%"), 0);
}

}  // namespace
