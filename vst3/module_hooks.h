// The module's load and unload hooks, which each platform's entry points
// (platform/<os>/vst3/) call; each platform's build defines them. Both
// report success.
#pragma once

bool InitModule();
bool DeinitModule();
