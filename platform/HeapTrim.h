#pragma once

// Gives heap memory that the program has freed back to the system. glibc keeps the chunks
// freed by a destroyed browser view in its arenas for reuse; between the long-lived objects
// that stay, most of it is never reused and the process keeps growing with every tab that
// is closed. Elsewhere (not glibc) nothing is done.
namespace HeapTrim {

// Asks for a trim a little later, once the engine has finished tearing down what was just
// destroyed; requests made meanwhile share that trim. Needs the application object.
void requestSoon();

// Whether a requested trim has not run yet.
bool isPending();

// Trims at once; false where the C library cannot, or nothing could be given back.
bool trimNow();

} // namespace HeapTrim
