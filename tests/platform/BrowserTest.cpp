#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Browser.h"
#include "platform/Log.h"
#include "platform/TempFolder.h"

namespace grovanta::platform {
namespace {

// PATH for the test's lifetime, then the one before.
class ScopedPath {
  public:
    explicit ScopedPath(const std::string& path) {
        if (const char* old = std::getenv("PATH")) old_ = old;
        setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", old_.c_str(), 1); }

  private:
    std::string old_;
};

struct UrlCase {
    const char* url;
    bool opened;
    const char* why;
};

// What may leave the game for the browser: a plain web address, nothing a
// shell, a browser or the opener could read as more than a page to show.
const UrlCase kUrlCases[] = {
    {"https://grovanta.example/store", true, "the store page"},
    {"http://grovanta.example", true, "http, no path"},
    {"HTTPS://Grovanta.Example/Store?id=1&lang=ko#top", true,
     "any case of the scheme, a query and a fragment"},
    {"https://grovanta.example:8443/a/b", true, "a port"},
    {"https://[2001:db8::1]:443/store", true, "an IPv6 host"},
    {"https://grovanta.example/%E3%81%82?q=a%20b", true, "escaped bytes"},
    {"https://grovanta.example/$(x)';!*+,=~@", true,
     "the URL characters a shell would read, as one argument"},
    {"", false, "empty"},
    {"file:///etc/passwd", false, "a file"},
    {"javascript:alert(1)", false, "a script"},
    {"data:text/html,<b>x</b>", false, "inline data"},
    {"ftp://grovanta.example/", false, "another scheme"},
    {"grovanta.example/store", false, "no scheme"},
    {"-https://grovanta.example/", false, "a leading '-', an option to the opener"},
    {"--help", false, "an option"},
    {" https://grovanta.example/", false, "a leading space"},
    {"https://x; rm -rf ~", false, "a shell command after a space"},
    {"https://x.example/`id`", false, "a backtick"},
    {"https://x.example/\"quoted\"", false, "a double quote"},
    {"https://x.example/a\\b", false, "a backslash, a slash to some browsers"},
    {"https://x.example/<script>", false, "angle brackets"},
    {"https://x.example/{a}|^", false, "braces, a pipe, a caret"},
    {"https://x.example/a\nb", false, "a line break"},
    {"https://x.example/a\tb", false, "a tab"},
    {"https://x.example/\x7f", false, "DEL"},
    {"https://x.example/\x1b[31m", false, "a terminal escape"},
    {"https://x.example/caf\xc3\xa9", false, "raw non-ASCII bytes"},
    {"https://x.example/%zz", false, "a broken escape"},
    {"https://x.example/%4", false, "a cut escape"},
    {"https://", false, "no host"},
    {"https:///path", false, "an empty host"},
    {"https://?q", false, "a query for a host"},
    {"https://#top", false, "a fragment for a host"},
    {"https://grovanta.example@evil.example/", false, "a user name that disguises the host"},
    {"https://user:secret@grovanta.example/", false, "a password in the clear"},
    {"https://grovanta.example:/", false, "an empty port"},
    {"https://grovanta.example:99999/", false, "a port out of range"},
    {"https://grovanta.example:8a/", false, "a port that is not a number"},
    {"https://-grovanta.example/", false, "a host starting with '-'"},
    {"https://gro_vanta.example/", false, "a host with a character no host name has"},
    {"https://[::1/", false, "an unclosed IPv6 host"},
    {"https://[]/", false, "an empty IPv6 host"},
    {"https://[::1]x/", false, "text after an IPv6 host"},
    {"https://x.example/[a]", false, "brackets outside the host"},
};

TEST(IsWebUrl, AcceptsOnlyPlainHttpAndHttpsAddresses) {
    for (const UrlCase& c : kUrlCases) {
        EXPECT_EQ(IsWebUrl(c.url), c.opened) << c.why << ": " << c.url;
    }
    EXPECT_TRUE(IsWebUrl("https://x.example/" + std::string(2048 - 18, 'a')));
    EXPECT_FALSE(IsWebUrl("https://x.example/" + std::string(2048 - 17, 'a'))) << "longer than 2048 bytes";
    EXPECT_FALSE(IsWebUrl(std::string("https://x.example/a\0b", 21))) << "a NUL byte";
}

// What is refused never reaches the browser, and the log line that says so
// stays one printable line, whatever the address held.
TEST(OpenUrl, HandsOnlyWebAddressesToTheBrowserIntact) {
    for (const UrlCase& c : kUrlCases) {
        SCOPED_TRACE(c.why);
        RecordingBrowser browser;
        ScopedBrowser scoped(browser);
        ScopedLogCapture log;
        EXPECT_EQ(OpenUrl(c.url), c.opened);
        if (c.opened) {
            EXPECT_EQ(browser.opened, std::vector<std::string>{c.url});
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_TRUE(browser.opened.empty());
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].rfind("not opening \"", 0), 0u) << log.Lines()[0];
            for (unsigned char b : log.Lines()[0]) EXPECT_TRUE(b >= 0x20 && b < 0x7F) << log.Lines()[0];
        }
    }
    ScopedLogCapture log;
    EXPECT_FALSE(OpenUrl("javascript:" + std::string(100000, 'x')));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_LT(log.Lines()[0].size(), 2200u) << "a huge setting is cut in the log";
    EXPECT_NE(log.Lines()[0].find("(100011 bytes)"), std::string::npos);
}

// An executable script at path.
void WriteScript(const std::string& path, const std::string& body) {
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(body.c_str(), f);
    std::fclose(f);
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
}

// Everything a writer sends down the FIFO until it closes it, or what came
// within five seconds.
std::string ReadFifo(int fd) {
    std::string out;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) return out + "<timed out>";
        char buffer[512];
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return out;
        out.append(buffer, static_cast<size_t>(got));
    }
}

// The real opener's side: the address arrives as exactly one argument, byte
// for byte, never read by a shell on the way; and the opener (which may
// start a browser that outlives the game) holds none of the game's files.
TEST(DesktopBrowser, HandsTheAddressAsOneArgumentAndNoneOfTheGamesFiles) {
    testing::TempFolder bin;
    const std::string fifo = bin.File("said");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // fd 200, left open on exec on purpose, as a library might leave one.
    const int leaked = ::open(bin.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(leaked, 0);
    ASSERT_EQ(dup2(leaked, 200), 200);
    close(leaked);
    WriteScript(bin.File("xdg-open"),
                "#!/bin/sh\n"
                "if [ -e /proc/$$/fd/200 ]; then held=held; else held=none; fi\n"
                "printf '%s|%s|%s' \"$#\" \"$held\" \"$1\" > '" +
                    fifo + "'\n");
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ScopedPath path(bin.Path() + ":/usr/bin:/bin");
    const std::string url = "https://x.example/$(id);id&a='b'*";
    DesktopBrowser browser;
    EXPECT_TRUE(browser.Open(url));
    EXPECT_EQ(ReadFifo(reader), "1|none|" + url);
    close(reader);
    close(200);
}

// A machine with no xdg-open must not report the page as opened: the store
// link would then do nothing and say nothing.
TEST(DesktopBrowser, WithNoOpenerOnTheMachineTheOpenFailsAndSaysWhy) {
    testing::TempFolder empty;
    ScopedPath path(empty.Path());
    ScopedLogCapture log;
    DesktopBrowser browser;
    EXPECT_FALSE(browser.Open("https://example.com/"));
    EXPECT_EQ(log.CountContaining("no program to open web pages: xdg-open: "), 1);
}

// An opener that starts is a success, whatever it then does with the page.
TEST(DesktopBrowser, AnOpenerThatStartsOpensThePage) {
    testing::TempFolder bin;
    const std::string opener = bin.File("xdg-open");
    {
        FILE* f = std::fopen(opener.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("#!/bin/sh\nexit 0\n", f);
        std::fclose(f);
    }
    ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
    ScopedPath path(bin.Path());
    DesktopBrowser browser;
    EXPECT_TRUE(browser.Open("https://example.com/"));
}

}  // namespace
}  // namespace grovanta::platform
