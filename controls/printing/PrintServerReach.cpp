#include "controls/printing/PrintServerReach.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <gtk/gtk.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/MessageHook.h"
#include "platform/StringTable.h"

namespace
{
constexpr int kServerUnreachable = 63602;

// How long a connection to the print server may take to be made.
constexpr auto kConnectLimit = std::chrono::seconds(10);

// Whether the toolkit lists printers through the print server at all (its settings may name
// other back ends only): a server it does not use is none of the printing's business.
bool ToolkitUsesPrintServer()
{
    GtkSettings* settings = gtk_settings_get_default();
    gchar* backends = nullptr;
    if (settings != nullptr)
        g_object_get(settings, "gtk-print-backends", &backends, nullptr);
    const bool uses = backends == nullptr || std::strstr(backends, "cups") != nullptr;
    g_free(backends);
    return uses;
}

// The system's error of one connection attempt, made without blocking and waited on within the
// limit; 0 once connected.
int ConnectError(int family, const sockaddr* address, socklen_t length, std::chrono::milliseconds limit)
{
    const int fd = socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    int error = connect(fd, address, length) == 0 ? 0 : errno;
    if (error == EINPROGRESS)
    {
        pollfd waiting{fd, POLLOUT, 0};
        const int ready = poll(&waiting, 1, static_cast<int>(limit.count()));
        socklen_t size = sizeof error;
        if (ready == 0)
            error = ETIMEDOUT;
        else if (ready < 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            error = errno;
    }
    close(fd);
    return error;
}

// Why the server cannot be reached, in the system's words on a connection to its address (libcups
// keeps only that it failed); nothing when it can be.
}  // namespace

std::optional<std::string> WhyPrintServerUnreachable()
{
    const std::string server = cupsServer();
    int error = 0;
    if (!server.empty() && server[0] == '/')
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (server.size() >= sizeof address.sun_path)
            return std::strerror(ENAMETOOLONG);
        std::memcpy(address.sun_path, server.c_str(), server.size());
        error = ConnectError(AF_UNIX, reinterpret_cast<sockaddr*>(&address), sizeof address, kConnectLimit);
    }
    else
    {
        std::string host = server;
        if (host.size() > 2 && host.front() == '[' && host.back() == ']')
            host = host.substr(1, host.size() - 2);
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int lookup = getaddrinfo(host.c_str(), std::to_string(ippPort()).c_str(), &hints, &found);
        if (lookup != 0)
            return std::string(lookup == EAI_SYSTEM ? std::strerror(errno) : gai_strerror(lookup));
        error = EHOSTUNREACH;
        for (const addrinfo* each = found; each != nullptr && error != 0; each = each->ai_next)
            error = ConnectError(each->ai_family, each->ai_addr, each->ai_addrlen, kConnectLimit);
        freeaddrinfo(found);
    }
    if (error == 0)
        return std::nullopt;
    return std::string(std::strerror(error));
}

namespace
{
std::string Say(const std::string& why)
{
    return WithSystemWords(FormatMessageText(LoadResString(kServerUnreachable), {PrintServerAddress()}), why);
}
}  // namespace

std::string PrintServerAddress()
{
    const std::string server = cupsServer();
    if (!server.empty() && server[0] == '/')
        return server;
    return server + ":" + std::to_string(ippPort());
}

std::string SayServerUnreachable()
{
    return Say(WhyPrintServerUnreachable().value_or(std::string()));
}

std::optional<std::string> FindUnreachablePrintServer()
{
    if (!ToolkitUsesPrintServer())
        return std::nullopt;
    const std::optional<std::string> why = WhyPrintServerUnreachable();
    return why ? std::optional<std::string>(Say(*why)) : std::nullopt;
}
