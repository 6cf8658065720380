// A fresh directory under /tmp that is the current directory while the
// holder lives, removed with everything in it afterwards.
#ifndef TARVIK_TESTS_TEMP_DIRECTORY_H
#define TARVIK_TESTS_TEMP_DIRECTORY_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// Construction remembers the process's working directory and then enters the new one, so relative
// names passed to the static helpers resolve there; destruction goes back first and deletes
// second. Nested holders must end in reverse order.
class temp_directory {
 public:
  temp_directory() {
    // mkdtemp overwrites the six X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/tarvik_test.XXXXXX";
    if (mkdtemp(pattern) == nullptr) ADD_FAILURE() << "no temporary directory";
    path = pattern;
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) != nullptr) oldcwd = cwd;
    EXPECT_EQ(chdir(path.c_str()), 0);
  }
  ~temp_directory() {
    EXPECT_EQ(chdir(oldcwd.c_str()), 0);
    std::string command = "rm -rf '" + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  // A copy's destructor would remove the same directory again.
  temp_directory(const temp_directory&) = delete;
  temp_directory& operator=(const temp_directory&) = delete;

  static void write(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary);
    out << bytes;
  }
  // A file that cannot be opened reads as an empty string.
  static std::string read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  static bool exists(const std::string& name) { return access(name.c_str(), F_OK) == 0; }

  std::string path;

 private:
  std::string oldcwd;
};

#endif
