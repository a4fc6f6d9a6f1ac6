#pragma once

#include <cstddef>
#include <sys/types.h>

// The socket and pipe calls whose flags differ between Linux and macOS. Every descriptor
// made here is closed across exec; writes to a peer that has gone fail with EPIPE instead of
// raising SIGPIPE.
namespace portableDescriptors
{
// A UNIX-domain stream socket, non-blocking if asked; -1 on failure.
int openUnixStreamSocket (bool nonBlocking);

// Makes a socket that came from elsewhere (accept) behave the same for sendWithoutSignal.
void keepSigPipeAway (int socket);

// send() that never raises SIGPIPE on a socket from above.
ssize_t sendWithoutSignal (int socket, const void* data, size_t size);

// A pipe whose two ends are non-blocking; false on failure.
bool openNonBlockingPipe (int ends[2]);
} // namespace portableDescriptors
