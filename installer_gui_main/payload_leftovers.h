#pragma once
// What earlier runs of this user left in /tmp when they were killed or
// crashed: their private payload folders, each still holding the archive.

// Removes every <base>/zelk-installer-XXXXXX folder (base: where the runs
// make them, "/tmp") of the calling user that no live run holds (its flock is
// free): the archive inside, then the folder. Links and other users' entries
// are never touched or followed; a folder holding anything else stays. Call
// only while holding the user's installer lock, so no run of this user is
// starting meanwhile. Calls report(path, data) for each folder removed;
// returns how many.
int remove_dead_payload_folders(const char* base, void (*report)(const char* path, void* data), void* data);
