#pragma once

#include <functional>

namespace app {

// In the browser the page owns the loop: `frame` is called back once per tick (60 a second) and control
// goes back to the browser in between. The call does not return: the caller's locals stay in place for
// the callbacks. Once `frame` returns false, `finish` runs and the program exits with its result, which
// the page hears through Module.onExit.
[[noreturn]] void RunBrowserLoop(std::function<bool()> frame, std::function<int()> finish);

}  // namespace app
