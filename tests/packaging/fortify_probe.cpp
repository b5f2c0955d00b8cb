// Copies its argument into a buffer of eight bytes and prints it. A longer argument overflows
// the buffer: built with _FORTIFY_SOURCE and optimisation, the copy is checked at run time and
// the program stops ("*** buffer overflow detected ***") instead of writing past the buffer.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  char buffer[8];
  std::strcpy(buffer, argc > 1 ? argv[1] : "");
  std::puts(buffer);
  return 0;
}
