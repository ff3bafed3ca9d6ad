// CoreFoundation stand-in for GNUstep builds: the calls the macOS sources make
// (bundle look-up by identifier, its executable's path, the current run loop).
// Our own declarations with Apple's names and signatures; on a Mac the system
// framework is used instead.
#pragma once

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFRunLoop.h>
