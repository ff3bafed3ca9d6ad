// CoreGraphics stand-in for GNUstep builds: the calls the Cocoa toolkit
// engine makes to draw its RGBA pixmaps into a view (a bitmap context over the
// pixmap's memory, an image of it, the view context's transform and
// interpolation, drawing the image). Our own declarations with Apple's names
// and signatures; on a Mac the system framework is used instead.
#pragma once

#include <CoreGraphics/CGGeometry.h>
#include <CoreGraphics/CGColorSpace.h>
#include <CoreGraphics/CGImage.h>
#include <CoreGraphics/CGContext.h>
#include <CoreGraphics/CGBitmapContext.h>
