// AudioUnit stand-in for GNUstep builds (on a Mac: the AudioUnit framework).
#pragma once

#include <AudioUnit/AUComponent.h>
#include <AudioUnit/AudioUnitProperties.h>
