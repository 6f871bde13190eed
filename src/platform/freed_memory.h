#pragma once

// Hands the heap's free pages back to the system. malloc keeps what a
// large, short-lived piece of work freed for a reuse that may not come for
// hours; call this once such work is over (not on every small change: it
// walks the whole heap). True when pages went back; always false where the
// C library has no such call.
bool releaseFreedMemory();
