#include "platform/Browser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

#include "platform/Log.h"

namespace grovanta::platform {

namespace {

RecordingBrowser& DefaultBrowser() {
    static RecordingBrowser browser;
    return browser;
}

Browser* installed = nullptr;

constexpr size_t kLongestUrl = 2048;

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The characters a path, query or fragment may hold as they are; everything
// else must come %-escaped. '[' and ']' belong to an IPv6 host only.
bool IsUrlChar(char c) {
    // strchr finds the terminator too: a NUL is no URL character.
    return IsAsciiAlnum(c) || (c != '\0' && std::strchr("-._~:/?#@!$&'()*+,;=", c) != nullptr);
}

// "name.example", "name.example:8080", "[::1]:443": no user name, nothing
// a browser would read as another host.
bool IsAuthority(std::string_view authority) {
    std::string_view host = authority, port;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos || close < 2) return false;
        for (char c : authority.substr(1, close - 1))
            if (!IsHex(c) && c != ':' && c != '.') return false;
        host = authority.substr(0, close + 1);
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            port = rest.substr(1);
            if (port.empty()) return false;
        }
    } else {
        const size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            if (port.empty()) return false;
        }
        if (host.empty() || !IsAsciiAlnum(host.front())) return false;
        for (char c : host)
            if (!IsAsciiAlnum(c) && c != '-' && c != '.') return false;
    }
    if (port.size() > 5) return false;
    unsigned value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value <= 65535;
}

// A refused address as the log shows it: on one line, every byte that is
// not printable ASCII as \xNN, cut after the longest address opened.
std::string Printable(const std::string& url) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < url.size() && i < kLongestUrl; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
        }
    }
    if (url.size() > kLongestUrl) out += "... (" + std::to_string(url.size()) + " bytes)";
    return out;
}

}  // namespace

Browser& Browser::Current() { return installed ? *installed : DefaultBrowser(); }

void Browser::Install(Browser* browser) { installed = browser; }

ScopedBrowser::ScopedBrowser(Browser& browser) : previous_(installed) { installed = &browser; }
ScopedBrowser::~ScopedBrowser() { installed = previous_; }

bool IsWebUrl(const std::string& url) {
    if (url.empty() || url.size() > kLongestUrl) return false;
    size_t hostStart;
    if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    const size_t hostEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
    if (!IsAuthority(std::string_view(url).substr(hostStart, hostEnd - hostStart))) return false;
    for (size_t i = hostEnd; i < url.size(); ++i) {
        if (url[i] == '%') {
            if (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])) return false;
            i += 2;
        } else if (!IsUrlChar(url[i])) {
            return false;
        }
    }
    return true;
}

bool OpenUrl(const std::string& url) {
    if (!IsWebUrl(url)) {
        LogLine("not opening \"" + Printable(url) + "\": only http and https addresses are opened");
        return false;
    }
    if (!Browser::Current().Open(url)) {
        LogLine("could not open " + url);
        return false;
    }
    return true;
}

bool DesktopBrowser::Open(const std::string& url) {
    // Two forks, so the opener is adopted by init and never lingers as our
    // zombie however long it runs; we only wait for the short-lived middle one.
    // Everything the children need is made here: after a fork only plain
    // system calls are safe. A pipe closed on exec tells whether the opener
    // started: a machine without one must not look as if the page opened.
    std::string arg = url;
    char program[] = "xdg-open";
    char* argv[] = {program, arg.data(), nullptr};
    int started[2];
    if (pipe2(started, O_CLOEXEC) != 0) return false;
    pid_t middle = fork();
    if (middle < 0) {
        close(started[0]);
        close(started[1]);
        return false;
    }
    if (middle == 0) {
        close(started[0]);
        setsid();
        pid_t opener = fork();
        if (opener == 0) {
            // Above the standard streams, which a game started without them
            // may have given to the pipe.
            const int report = fcntl(started[1], F_DUPFD_CLOEXEC, 3);
            int devNull = open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                dup2(devNull, STDIN_FILENO);
                dup2(devNull, STDOUT_FILENO);
                dup2(devNull, STDERR_FILENO);
            }
            // The browser may outlive the game: it must not keep the game's
            // files, sockets or devices open, whoever opened them without
            // close-on-exec. Only the pipe that tells of the exec stays.
            if (report >= 0) {
                const auto keep = static_cast<unsigned>(report);
                if (keep > 3) close_range(3, keep - 1, 0);
                close_range(keep + 1, ~0u, 0);
            }
            // The game ignores a file-size limit's signal for itself only.
            signal(SIGXFSZ, SIG_DFL);
            execvp(program, argv);
            const int why = errno;
            [[maybe_unused]] ssize_t said = write(report, &why, sizeof why);
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    close(started[1]);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // Nothing to read once the opener runs; its errno when it could not start.
    int why = 0;
    ssize_t got;
    while ((got = read(started[0], &why, sizeof why)) < 0 && errno == EINTR) {
    }
    close(started[0]);
    if (got > 0) {
        LogLine(std::string("no program to open web pages: xdg-open: ") + std::strerror(why));
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace grovanta::platform
