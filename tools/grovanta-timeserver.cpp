// grovanta-timeserver: the clock the daily reward asks. GET /Load_Time.php
// answers this machine's local time as "YYYY-MM-DD HH:MM:SS", the one text
// form the game reads; every other path is a 404. One line per request on
// standard output; SIGTERM or SIGINT ends it cleanly.
//
//   grovanta-timeserver [--port 8642] [--bind 127.0.0.1]
//
// --port 0 takes any free port; the first line says which:
//   listening on 127.0.0.1:41235
#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/DeviceClock.h"

namespace {

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8642;
    std::string bind = "127.0.0.1";
    CLI::App app{"The time server of Grovanta's daily reward"};
    app.add_option("--port", port, "port to listen on; 0 takes any free one")->check(CLI::Range(0, 65535));
    app.add_option("--bind", bind, "address to listen on");
    CLI11_PARSE(app, argc, argv);

    // Every thread the server starts inherits the blocked signals, so only
    // the waiting thread below ever sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    grovanta::platform::SystemDeviceClock clock;
    server.Get("/Load_Time.php", [&clock](const httplib::Request&, httplib::Response& response) {
        response.set_content(clock.Now().ToText(), "text/plain; charset=utf-8");
    });
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        Say(request.remote_addr + " " + request.method + " " + request.path + " " +
            std::to_string(response.status));
    });

    int bound = port == 0 ? server.bind_to_any_port(bind) : (server.bind_to_port(bind, port) ? port : -1);
    if (bound < 0) {
        std::fprintf(stderr, "grovanta-timeserver: cannot listen on %s:%d\n", bind.c_str(), port);
        return 1;
    }
    Say("listening on " + bind + ":" + std::to_string(bound));

    std::atomic<bool> listening{true};
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // stop() reaches only a server that has begun to listen: a signal
        // that came first waits for it.
        while (listening && !server.is_running()) std::this_thread::yield();
        server.stop();
    });
    bool ok = server.listen_after_bind();
    listening = false;
    // Listening ended without a signal (a socket fault): wake the waiting thread.
    if (!ok) pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    Say("stopped");
    return ok ? 0 : 1;
}
