// MalformedImage: what a decoder throws for bytes it cannot read as a picture.
#pragma once

#include <stdexcept>

namespace hb {

// The bytes are no image of a kind the decoders read, or one cut short or inconsistent. The
// caller tries the next file.
class MalformedImage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace hb
