// What every image decoder's fuzz target checks of one input.
#pragma once

#include <functional>
#include <string_view>

#include "preview/image_size.h"
#include "preview/variant_picture.h"

namespace hb {

// Decodes `bytes`: a refusal as malformed is fine; a picture must lie within the bound, hold a
// pixel for every place and have the size its header gives. Aborts otherwise, so that the fuzzer
// keeps the input.
void FuzzOneImage(std::string_view bytes, const std::function<Picture(std::string_view)>& decode,
                  const std::function<ImageSize(std::string_view)>& headerSize);

}  // namespace hb
