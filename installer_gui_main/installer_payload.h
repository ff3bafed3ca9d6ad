#pragma once
// The payload built into the installer: a gzip tar whose only member is
// Dunmere.so, with its length and SHA-256 fixed at build time.
#include "installer_gui_main/payload_file.h"

PayloadBytes installer_payload();
