#pragma once
// Keeps a plug-in bundle's code loaded for the life of the process. A host
// may unload a plug-in's bundle once it has released the plug-in's objects,
// while Cocoa objects of ours (a view the host still holds, a timer, an
// autoreleased object) may still run its code: an extra reference on the
// loaded image, never given back, keeps it mapped.
//
// The image is found from an address of its own code, not by the bundle's
// identifier: an identifier lookup can find another copy of the plug-in (or
// none, before the host has registered the bundle), and needs Objective-C,
// which the GNU runtime only sets up for a bundle after its constructors.

// Takes the extra reference on the loaded image that holds `address` (any
// function of the bundle). False, with nothing pinned, when no loaded image
// holds it.
bool dunmere_pin_loaded_image(const void* address);
