// make-hangar --out DIR [--folders N] [--variants-per-folder K] [--gauges G] [--seed S]
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "hangar_generator.h"

// Reads the options in pairs of name and value over the defaults of the shape, generates the
// hangar and prints its counts as "name: value" lines. Usage errors return 2 before anything is
// written, and a failure while generating returns 1.
int main(int argc, char** argv) {
  hangar::HangarShape shape;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) {
      std::cerr << "make-hangar: " << arg << " needs a value\n";
      return 2;
    }
    // Takes the next argument whatever it looks like, so "--out --seed" sets the folder to
    // "--seed". A repeated option keeps its last value.
    const std::string value = argv[++i];
    if (arg == "--out") {
      shape.out = value;
    } else if (arg == "--folders") {
      shape.folders = std::atoi(value.c_str());
    } else if (arg == "--variants-per-folder") {
      shape.variantsPerFolder = std::atoi(value.c_str());
    } else if (arg == "--gauges") {
      shape.gauges = std::atoi(value.c_str());
    } else if (arg == "--seed") {
      shape.seed = std::strtoull(value.c_str(), nullptr, 10);
    } else {
      std::cerr << "make-hangar: unknown option " << arg << "\n"
                << "usage: make-hangar --out DIR [--folders N] [--variants-per-folder K] "
                   "[--gauges G] [--seed S]\n";
      return 2;
    }
  }
  // Catches both a missing --out and an empty value for it.
  if (shape.out.empty()) {
    std::cerr << "make-hangar: --out DIR is required\n";
    return 2;
  }
  try {
    const hangar::GeneratedHangar made = hangar::GenerateHangar(shape);
    std::cout << "folders: " << shape.folders << "\nvariants: " << made.variants
              << "\npanels: " << made.panels << "\nlf_only_files: " << made.lfOnlyFiles.size()
              << "\n";
  } catch (const std::exception& e) {
    std::cerr << "make-hangar: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
