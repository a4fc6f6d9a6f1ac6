#pragma once

#include <sys/stat.h>

// Whether a program listens on a UNIX-domain socket file. The kernel's socket diagnostics are
// asked rather than the socket connected to: a listener takes a connection as a new peer (the
// emulator drops the editor it served for it).
enum class SocketFileListener
{
    none,
    listening,
    unknown // the kernel's socket diagnostics could not be asked
};

// `file` is what lstat gave for the socket file.
SocketFileListener listenerOnSocketFile (const struct stat& file);
