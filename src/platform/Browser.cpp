#include "platform/Browser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/Log.h"

namespace grovanta::platform {

namespace {

RecordingBrowser& DefaultBrowser() {
    static RecordingBrowser browser;
    return browser;
}

Browser* installed = nullptr;

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

Browser& Browser::Current() { return installed ? *installed : DefaultBrowser(); }

void Browser::Install(Browser* browser) { installed = browser; }

ScopedBrowser::ScopedBrowser(Browser& browser) : previous_(installed) { installed = &browser; }
ScopedBrowser::~ScopedBrowser() { installed = previous_; }

bool IsWebUrl(const std::string& url) {
    if (url.empty() || url.size() > 2048) return false;
    size_t hostStart;
    if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    // A host must follow: "https://" alone, or "https:///path", opens nothing sensible.
    return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

bool OpenUrl(const std::string& url) {
    if (!IsWebUrl(url)) {
        LogLine("not opening \"" + url + "\": only http and https addresses are opened");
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
            int devNull = open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                dup2(devNull, STDIN_FILENO);
                dup2(devNull, STDOUT_FILENO);
                dup2(devNull, STDERR_FILENO);
            }
            execvp(program, argv);
            const int why = errno;
            [[maybe_unused]] ssize_t said = write(started[1], &why, sizeof why);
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
