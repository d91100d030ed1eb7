#pragma once

#include <optional>

namespace tessivar {

// The program's command line, answered before any window system is touched,
// so that it works without a display: --help and --version print to standard
// output and end the program with 0; any other option or argument prints one
// line saying what is wrong, then the usage, to standard error and ends it
// with 2. Gives nothing when the window is to open. The texts are in the
// language of the user's messages (ui/platform/messages.h); "tessivar 0.1.0",
// the version's line, is the same in every language.
[[nodiscard]] std::optional<int> answerCommandLine(int argc, char *argv[]);

} // namespace tessivar
