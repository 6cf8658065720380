// Network slots against a listener of the test's own on 127.0.0.1: which
// slot a connection takes, and what marks a slot free.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "host/net.h"
#include "memory_fixture.h"

namespace {

class NetTest : public MemoryTest {
 protected:
  void SetUp() override {
    MemoryTest::SetUp();
    clear_error();
    tarviknet_init();
    listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 8), 0);
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    target = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }
  void TearDown() override {
    for (int32 slot = 0; slot < MAXSOCKETS; slot++) tarviknet_close(slot);
    close(listener);
    clear_error();
    MemoryTest::TearDown();
  }

  int listener = -1;
  std::string target;  // host:port of the listener
};

// Descriptor 0 is a real descriptor: a connection that gets it (standard
// input closed) keeps its slot, and the next connection takes another.
TEST_F(NetTest, DescriptorZeroIsNotAFreeSlot) {
  int saved = dup(0);
  ASSERT_GE(saved, 0);
  close(0);
  int32 first = tarviknet_connect(target.c_str(), '4');
  int32 second = tarviknet_connect(target.c_str(), '4');
  int first_fd = netslots[first].socket;
  tarviknet_close(first);
  tarviknet_close(second);
  dup2(saved, 0);
  close(saved);
  EXPECT_EQ(first_fd, 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// Slots are taken from 0 up and reused when closed; with all four in use
// a connection is refused before anything is looked up.
TEST_F(NetTest, SlotsAreTakenInOrder) {
  for (int32 n = 0; n < MAXSOCKETS; n++) EXPECT_EQ(tarviknet_connect(target.c_str(), '0'), n);
  EXPECT_EQ(error_text([&] { tarviknet_connect(target.c_str(), '4'); }),
            "The maximum allowed number of sockets is already open");
  tarviknet_close(2);
  EXPECT_EQ(netslots[2].socket, NOSOCKET);
  EXPECT_EQ(tarviknet_connect(target.c_str(), '4'), 2);
}

}  // namespace
