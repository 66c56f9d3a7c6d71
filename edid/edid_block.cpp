#include "edid/edid_block.h"
