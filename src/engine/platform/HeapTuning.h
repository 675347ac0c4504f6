#pragma once

namespace engine {

// Settles the C heap for a long-running game with a few worker threads: at most two arenas (each worker
// thread would otherwise keep an arena of its own) and a fixed threshold above which blocks come from and
// go back to the system at once (big pixel buffers, freed after upload, would otherwise stay resident).
// Call once at start-up, before the threads start; a no-op where the C library has no such settings.
void TuneHeap();

}  // namespace engine
