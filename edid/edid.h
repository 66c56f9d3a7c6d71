#pragma once

// The whole base-block codec.
#include "edid/edid_base.h"
#include "edid/edid_block.h"
#include "edid/edid_descriptor.h"
#include "edid/edid_detailed.h"
#include "edid/edid_file.h"
#include "edid/edid_timings.h"
