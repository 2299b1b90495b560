#pragma once

#include <string>
#include <vector>

namespace grovanta::platform {

// Opens a web page outside the game (the store page). The game never asks a
// shell: the address goes to the desktop's opener as one argument.
class Browser {
  public:
    virtual ~Browser() = default;
    // False when the page could not be handed on.
    virtual bool Open(const std::string& url) = 0;

    // The browser the game uses; until one is installed, a recording one, so
    // headless runs and tests never start a program.
    static Browser& Current();
    // Installs browser (not owned; null puts the recording default back).
    static void Install(Browser* browser);
};

// Only absolute http and https addresses, at most 2048 bytes, made of the
// characters a URL may hold (letters, digits, "-._~:/?#@!$&'()*+,;=" and
// %-escapes of two hex digits): no spaces, quotes, backslashes, control or
// non-ASCII bytes. The host is a name of letters, digits, '-' and '.' or a
// bracketed IPv6 address, with at most a numeric port; no user name or
// password before it. Anything else is refused before it leaves.
bool IsWebUrl(const std::string& url);

// Checks the address and hands it to the current browser. False, with one
// log line, for an address that is refused or could not be opened.
bool OpenUrl(const std::string& url);

// The desktop's opener, xdg-open (found on PATH), started detached by fork
// and exec with the address as its one argument; it inherits no file of the
// game's but its standard streams, which go to /dev/null.
class DesktopBrowser : public Browser {
  public:
    bool Open(const std::string& url) override;
};

// Remembers what it was asked to open.
class RecordingBrowser : public Browser {
  public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// Installs a browser for the lifetime of the object, then puts back the one before.
class ScopedBrowser {
  public:
    explicit ScopedBrowser(Browser& browser);
    ~ScopedBrowser();
    ScopedBrowser(const ScopedBrowser&) = delete;
    ScopedBrowser& operator=(const ScopedBrowser&) = delete;

  private:
    Browser* previous_;
};

}  // namespace grovanta::platform
