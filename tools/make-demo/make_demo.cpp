// make-demo SIM_FOLDER: writes the demo simulator folder.
#include <exception>
#include <iostream>

#include "demo_hangar.h"

// Passes its single argument to the demo writer and returns 0 on success, 1 when writing throws
// and 2 on wrong usage.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-demo SIM_FOLDER\n";
    return 2;
  }
  try {
    demo::WriteDemoHangar(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "make-demo: " << error.what() << "\n";
    return 1;
  }
  std::cout << "Demo simulator folder written to " << argv[1] << "\n";
  return 0;
}
