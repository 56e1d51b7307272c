// <windows.h> for the windows' code: without its Yield macro, which would rename Frontend::Yield.
#pragma once

#include <windows.h>

#ifdef Yield
#undef Yield
#endif
