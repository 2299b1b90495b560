#pragma once

// A time server inside the test: cpp-httplib on 127.0.0.1, a port of its own
// (port 0), answering /Load_Time.php with what the test queued. Each request
// takes the next answer; the last one keeps answering. Requests are counted.
//
//   FakeTimeServer server;
//   server.Answer({"2024-03-01 12:00:00"});       // 200 with that body
//   server.Answer({"oops", 500});                  // a 500
//   Harness game({.settings = {{"timeServerUrl", server.Url()}}});

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/DateTime.h"

namespace grovanta {

class FakeTimeServer {
  public:
    struct Reply {
        Reply(std::string body = "", int status = 200, bool hang = false, std::string location = "")
            : body(std::move(body)), status(status), hang(hang), location(std::move(location)) {}
        std::string body;
        int status;
        // Holds the request until the server stops (a server that never answers).
        bool hang;
        std::string location;  // for a redirect
    };

    FakeTimeServer() {
        server_.Get("/Load_Time.php", [this](const httplib::Request&, httplib::Response& response) {
            Reply reply;
            {
                std::lock_guard lock(mutex_);
                ++count_;
                arrived_.notify_all();
                reply = replies_.empty() ? Reply{"", 404} : replies_.front();
                if (replies_.size() > 1) replies_.pop_front();
            }
            if (reply.hang) {
                std::unique_lock lock(mutex_);
                stopped_.wait(lock, [this] { return stopping_; });
                return;
            }
            response.status = reply.status;
            if (!reply.location.empty()) response.set_header("Location", reply.location);
            response.set_content(reply.body, "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server that has begun to listen: until then
        // it does nothing and the listening thread would never end.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    }
    ~FakeTimeServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
        server_.stop();
        thread_.join();
    }
    FakeTimeServer(const FakeTimeServer&) = delete;
    FakeTimeServer& operator=(const FakeTimeServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/Load_Time.php"; }
    // Every later request gets `reply` (after those queued before it).
    void Answer(Reply reply) {
        std::lock_guard lock(mutex_);
        replies_.push_back(std::move(reply));
    }
    // From now on only this reply.
    void Always(Reply reply) {
        std::lock_guard lock(mutex_);
        replies_.clear();
        replies_.push_back(std::move(reply));
    }
    void Time(const platform::DateTime& moment) { Always({moment.ToText()}); }
    int Count() const {
        std::lock_guard lock(mutex_);
        return count_;
    }
    // Blocks until `count` requests have come in (a held one counts as it
    // arrives), at most `seconds`; false when fewer came.
    bool WaitForRequests(int count, double seconds = 10) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::duration<double>(seconds),
                                 [&] { return count_ >= count; });
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::condition_variable arrived_;
    bool stopping_ = false;
    std::deque<Reply> replies_;
    int count_ = 0;
};

}  // namespace grovanta
