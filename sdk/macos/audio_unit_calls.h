// The stand-in's own bookkeeping of calls and asked-for failures.
#pragma once

#include "audio_unit_stand_in.h"

#include <functional>

// Logs a call and runs it: `act` gives the call's status, unless a test asked
// for a failure of this call, which is returned without acting. The status
// goes into the log either way.
OSStatus dunmere_audio_unit_logged(DunmereAudioUnitCall call, const std::function<OSStatus()>& act);
void dunmere_audio_unit_clear_failures();
