// The module's load and unload hooks; each platform's build defines them.
// Both report success.
#pragma once

bool InitModule();
bool DeinitModule();
