#pragma once
// The signals of a run. Each handler only notes what came (and, for a stop,
// gives the terminal back while the process stands still; for a fatal
// signal, gives it back and dies of it); the program acts on the notes at
// the points where it checks for them.

namespace backend {

// The run's handlers in, the previous ones noted; restoreSignals puts those
// back and forgets the notes of the run. A signal the caller left ignored
// (nohup, trap '') stays ignored.
void installSignals();
void restoreSignals();

// On a thread that blocks the other signals: a fault in its own code still
// gives the terminal back, for the kernel would kill the process past a
// handler that the fault finds blocked.
void unblockFaultSignals();

// True once after Ctrl+C came (SIGINT); the note is then taken. The keys
// report it as Ctrl+Break.
bool takeBreakNote();
// Becomes readable when a signal that a wait acts on comes (Ctrl+C, a
// termination, a resize, a resume), so that a wait wakes at once however
// close to its start the signal fell; -1 when there is none.
int wakeDescriptor();
// Empties the wake descriptor; the notes themselves stay until taken.
void clearWakeups();

// The terminal was resized or the process resumed after a stop: what the
// terminal shows is no longer known. takeRedrawRequest takes the note.
bool redrawRequested();
bool takeRedrawRequest();

}  // namespace backend
