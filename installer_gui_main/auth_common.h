#pragma once
// What the su and sudo units share: the dialogue settings, the extraction's
// member and options, and the abortable wait after an extraction.
#include <string>
#include <vector>

#include "installer_gui_main/pty_dialogue.h"

// Dialogue settings of every su and sudo run; the abort flag is the installer's.
PtyDialogueOptions& auth_dialogue_options();

// The one member root extracts from the payload archive.
extern const char installer_payload_member[]; // "Dunmere.so"

// tar's arguments after its path: extract the one member of the gzip archive
// into folder, without restoring owners or modes from the archive.
std::vector<std::string> extraction_tar_arguments(const char* archive, const char* folder);

// Up to steps sleeps of 1 ms; true when the abort flag ended it (or was set at the end).
bool auth_abortable_wait(int steps);
