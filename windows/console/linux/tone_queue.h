#pragma once
// The program's side of the tone queue.

namespace backend {

// An empty queue and a stopped player, for a new run.
void resetToneQueue();

}  // namespace backend
