// The flat interface of the engine: every entry point with its documented C
// signature, one header per object kind.
#pragma once

#include "gdiplus/types.h"

#include "gdiplus/api/startup.h"
#include "gdiplus/api/matrix.h"
#include "gdiplus/api/path.h"
#include "gdiplus/api/region.h"
#include "gdiplus/api/font_family.h"
#include "gdiplus/api/pen.h"
#include "gdiplus/api/brush.h"
#include "gdiplus/api/font.h"
#include "gdiplus/api/string_format.h"
#include "gdiplus/api/graphics.h"
#include "gdiplus/api/image.h"
#include "gdiplus/api/codec.h"
#include "gdiplus/api/device_context.h"
