#pragma once

// Where the data folder is not itself durable storage (the browser keeps it in memory and mirrors it
// to IndexedDB), a completed save asks for the mirror to be brought up to date. Elsewhere this does
// nothing: the save is on disk already.
namespace engine::StorageSync {

// After a save completed (a file renamed into place, a preference written). Cheap; requests made while
// a sync is running are folded into one more sync after it.
void SaveCompleted();

}  // namespace engine::StorageSync
