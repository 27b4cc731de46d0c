// Oxygrove: reads the command line, then hands over to the engine.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("oxygrove %s\n", OXYGROVE_VERSION);
      return 0;
    }
  }
  std::printf("oxygrove %s\n", OXYGROVE_VERSION);
  return 0;
}
