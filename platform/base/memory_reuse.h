#pragma once
// How a program's freed memory is kept. glibc hands large blocks straight
// back to the system and trims its heap as soon as the top is free, so each
// compiler run, each lint of a stage and each undo snapshot met fresh pages,
// zeroed by the kernel one page fault at a time. On a virtual machine a page
// fault costs about 2 us, a third of a stage compiler run. The programs'
// peak is a few megabytes, so they keep what they freed for their next
// allocation instead.

namespace vex {

// Called once, first thing in each program's main.
void KeepFreedMemoryForReuse();

}  // namespace vex
