#pragma once
// Gives memory that was freed back to the system. After a large page or
// file has been read and dropped, the allocator would otherwise keep the
// freed blocks for itself, and the program would stay as large as at its
// peak for the rest of the run.
void ReleaseFreedMemory();
