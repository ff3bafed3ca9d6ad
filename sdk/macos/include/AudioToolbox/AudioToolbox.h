// AudioToolbox stand-in for GNUstep builds (on a Mac: the AudioToolbox framework).
#pragma once

#include <AudioToolbox/AudioUnitUtilities.h>
