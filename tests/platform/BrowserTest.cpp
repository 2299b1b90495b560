#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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
