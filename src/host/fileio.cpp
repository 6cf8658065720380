// File channels: the table of 25 channels, its start and its shutdown.
// Handles are 254 minus the row index.
#include "fileio.h"

#include "errors.h"
#include "screen.h"

file_channel fileinfo[MAXFILES];

void init_fileio() {
  for (file_channel& chan : fileinfo)
    chan = file_channel{nullptr, chankind::CLOSED, 2, 0, -1};
}

// Closes every open channel and notes how many there were.
void fileio_shutdown() {
  int closed = 0;
  for (file_channel& chan : fileinfo) {
    if (chan.kind == chankind::CLOSED) continue;
    if (chan.kind != chankind::NETWORK && chan.stream != nullptr)
      std::fclose(chan.stream);
    chan = file_channel{nullptr, chankind::CLOSED, 2, 0, -1};
    closed++;
  }
  if (closed == 1)
    emulate_printf("\r\nNote: one open file has been closed\r\n");
  else if (closed > 1)
    emulate_printf("\r\nNote: %d open files have been closed.\r\n", closed);
}
