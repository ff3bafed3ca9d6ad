#pragma once
// How the AAX plug-in reaches the GUI bundle it carries: from its own loaded
// code, never by a process-wide lookup (a host may have loaded another copy of
// the plug-in, or loaded this one without telling the bundle machinery).
#import <Foundation/Foundation.h>

// The bundle whose executable holds `address` (a function of that bundle's own
// code); nil when the address lies in no bundle's executable.
NSBundle* dunmere_bundle_containing(const void* address);

// A new instance (alloc, then init; the caller releases it) of the principal
// class of the bundle `name` in `bundle`'s resources, if instances of that
// class answer `selector`. Logs whether the bundle can be loaded ("1" or "0");
// nil, with a log line, when it is missing, cannot be loaded or has no such
// class.
id dunmere_make_principal_instance(NSBundle* bundle, NSString* name, SEL selector);
