// The removal's texts live in the header; this unit keeps the layer a library of its own.
#include "removal/removal_texts.h"
