// The one configuration of stb_image and stb_image_write, for the file that holds their code and
// the files that call them: from memory only, JPEG and PNG only, no size beyond ours.
#pragma once

#include "preview/picture_size.h"

#define STBI_NO_STDIO
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 8192
#define STBI_WRITE_NO_STDIO

static_assert(STBI_MAX_DIMENSIONS == hb::kMaxPictureSide, "stb_image keeps to the decoders' bound");
