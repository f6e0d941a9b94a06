#pragma once

#include <windows.h>
// GDI+ needs the COM declarations that a lean windows.h leaves out, so they come first.
#include <objidl.h>
// And then GDI+ itself.
#include <gdiplus.h>
