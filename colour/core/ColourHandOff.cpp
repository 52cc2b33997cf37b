/*
 * Defines the state the colour screens share, with its starting values.
 */
#include "colour/core/ColourHandOff.h"

namespace colour {

ColourHandOffRecord ColourHandOff;

ColourValue CurrentFore{"FFFFFF", 255, 255, 255};
ColourValue CurrentBack{"000000", 0, 0, 0};

}  // namespace colour
