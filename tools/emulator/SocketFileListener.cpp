#include "tools/emulator/SocketFileListener.h"

#include <cerrno>
#include <cstring>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{
constexpr size_t replyBufferSize = 32768;

// The diagnostics give the file's device as the kernel holds it, 12 bits of major number
// above 20 of minor.
constexpr unsigned kernelMinorBits = 20;

bool isSameFile (const unix_diag_vfs& vfs, const struct stat& file)
{
    // The diagnostics carry 32 bits of the inode number; a false match only refuses a path.
    const auto kernelDevice = ((unsigned) major (file.st_dev) << kernelMinorBits) | (unsigned) minor (file.st_dev);
    return vfs.udiag_vfs_ino == (__u32) file.st_ino && vfs.udiag_vfs_dev == kernelDevice;
}

// Whether one reply message names a listening socket bound to the file.
bool namesFile (const nlmsghdr* message, const struct stat& file)
{
    const auto* diag = static_cast<const unix_diag_msg*> (NLMSG_DATA (message));
    auto length = (int) message->nlmsg_len - (int) NLMSG_LENGTH (sizeof (*diag));
    for (auto* attribute = reinterpret_cast<const rtattr*> (diag + 1); RTA_OK (attribute, length);
         attribute = RTA_NEXT (attribute, length))
    {
        if (attribute->rta_type == UNIX_DIAG_VFS && RTA_PAYLOAD (attribute) >= sizeof (unix_diag_vfs))
        {
            unix_diag_vfs vfs;
            std::memcpy (&vfs, RTA_DATA (attribute), sizeof (vfs));
            if (isSameFile (vfs, file))
                return true;
        }
    }
    return false;
}

struct Descriptor
{
    int fd;
    ~Descriptor() { if (fd >= 0) ::close (fd); }
};
} // namespace

SocketFileListener listenerOnSocketFile (const struct stat& file)
{
    const Descriptor diagnostics { ::socket (AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG) };
    if (diagnostics.fd < 0)
        return SocketFileListener::unknown;

    struct
    {
        nlmsghdr header;
        unix_diag_req request;
    } query {};
    query.header.nlmsg_len = sizeof (query);
    query.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    query.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    query.request.sdiag_family = AF_UNIX;
    query.request.udiag_states = 1u << TCP_LISTEN;
    query.request.udiag_show = UDIAG_SHOW_VFS;

    if (::send (diagnostics.fd, &query, sizeof (query), 0) != (ssize_t) sizeof (query))
        return SocketFileListener::unknown;

    // Every listening socket of the system comes back, in as many parts as it takes.
    alignas (nlmsghdr) char buffer[replyBufferSize];
    for (;;)
    {
        auto received = ::recv (diagnostics.fd, buffer, sizeof (buffer), 0);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
            return SocketFileListener::unknown;

        auto length = (int) received;
        for (auto* message = reinterpret_cast<const nlmsghdr*> (buffer); NLMSG_OK (message, length);
             message = NLMSG_NEXT (message, length))
        {
            if (message->nlmsg_type == NLMSG_DONE)
                return SocketFileListener::none;
            if (message->nlmsg_type == NLMSG_ERROR)
                return SocketFileListener::unknown;
            if (message->nlmsg_type == SOCK_DIAG_BY_FAMILY && namesFile (message, file))
                return SocketFileListener::listening;
        }
    }
}
