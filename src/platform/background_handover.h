#pragma once

class LocalInstanceGuard;
class QString;

// A window closed to the tray leaves the GL driver, Qt Quick's caches and
// the heap they grew mapped in the process for as long as it waits (about
// three times what a start with --background holds). So the process becomes
// a fresh --background start of the same program on the same data folder
// (exec, the same process id), which makes the window again when asked.
//
// The folder stays owned throughout: the instance guard's listening socket
// is kept open across the exec (a start in between waits in its queue and
// is served by the new program) and the lock file keeps this process's id.
namespace BackgroundHandover {

// Becomes the background program. Returns only if that could not be done
// (the program cannot be run again), with everything as it was. The caller
// has written everything pending to disk first.
bool exec(LocalInstanceGuard &guard, const QString &directory);

// In the program started by exec(): the guard's socket handed over, else
// -1. Read once; the environment carrying it is cleared, so that nothing
// this process starts inherits it.
[[nodiscard]] int takeDescriptor();

} // namespace BackgroundHandover
