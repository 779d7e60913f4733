#include <cstdio>

int main() {
  std::puts("curbstone 0.1.0");
  return 0;
}
