#pragma once
// Finds and loads the sound module (see MediaBackend.h) the first time a
// sound is wanted.
#include "platform/MediaBackend.h"

#include <string>

// The loaded module, or nullptr with the reason (German, reads after
// "weil") when it cannot be loaded. Loads it once, on the first call.
const TMediaModule* MediaModule(std::string* reason = nullptr);
