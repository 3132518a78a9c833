#pragma once

#include <cstddef>
#include <istream>
#include <sstream>
#include <string>

// Tells the player on standard error which content file is missing or damaged; the readers go
// on with what they could read. Each file's problem is told once per run, however often the
// file is read again (every level load reads some of them).

// The whole file as a stream, read without blocking: a FIFO or device in its place is refused
// at once, never waited on. A file that cannot be read (missing, no permission, too large, no
// file descriptors left) gives a failed stream, and the reason is told.
std::istringstream readContentFile(const std::string& fileName);

// Opened for reading? If not, says that the file cannot be read.
bool contentFileOpened(const std::istream& in, const std::string& fileName);

// Once a reader has stopped: says that the file is empty, or that it could not be read past
// `recordsRead` records when anything but white space is left after where reading stopped.
// `in` must be the file's stream, read from its start. Without a record name the message names
// no count.
void reportContentLeftover(std::istream& in, const std::string& fileName, std::size_t recordsRead,
                           const char* recordName);
