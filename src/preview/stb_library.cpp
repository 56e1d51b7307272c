// The code of stb_image and stb_image_write, compiled once here.
#include "preview/stb_config.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
