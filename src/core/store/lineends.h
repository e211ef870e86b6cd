#pragma once

#include <cstddef>

// Finding where the lines of a text end, for reading large files: every LF and every CR is a line end (a CR LF
// pair is two of them here; whoever builds lines from them makes it one).

// Writes to ends the offset of every LF and CR among bytes[0, size), in order, and returns how many there
// are; ends has room for size offsets. Uses vector instructions where the processor has them.
size_t FindLineEnds(const char *bytes, size_t size, size_t *ends);

// The same with plain library calls, as run where the processor lacks those instructions.
size_t FindLineEndsPortable(const char *bytes, size_t size, size_t *ends);
