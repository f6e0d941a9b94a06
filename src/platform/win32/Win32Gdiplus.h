#pragma once

#include <windows.h>
// GDI+ needs the COM declarations that a lean windows.h leaves out, before its own.
#include <objidl.h>
// Only now GDI+.
#include <gdiplus.h>
