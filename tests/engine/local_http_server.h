/*
 * Accepts loopback connections on a background thread, reads a request until its headers and
 * declared body have arrived, records it, asks the handler for a Response and sends that back
 * before the connection is closed. The test thread and the serving thread share the request list
 * under a mutex and the stop flag as an atomic. The handler runs on the serving thread, so what it
 * captures must stay alive until Stop has returned. Check Running after construction, because a
 * failed bind or listen shows only there.
 */
#pragma once

// A tiny HTTP/1.0 server on 127.0.0.1 for the network tests: one thread, one request per connection,
// answers from a handler the test gives. Started by the constructor on a free port, stopped by Stop or
// the destructor, after which the port refuses connections.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace net_test {

struct Request {
    std::string method;
    std::string path;
    std::string body;
    std::chrono::steady_clock::time_point at;
};

struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // Off: no Content-Length; the body ends when the connection closes.
    bool announceLength = true;
};

class LocalHttpServer {
public:
    using Handler = std::function<Response(const Request&)>;

    // Port 0 lets the system choose; a fixed number suits a test that needs a known address. If
    // bind or listen fails, m_Port stays 0 and no thread is started.
    explicit LocalHttpServer(Handler handler, int port = 0) : m_Handler(std::move(handler)) {
        m_Listen = ::socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        ::setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (::bind(m_Listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_Listen, 8) != 0)
            return;
        socklen_t length = sizeof address;
        ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        // Started last, so Serve finds the listening socket open and all members constructed,
        // including those declared after m_Thread.
        m_Thread = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool Running() const { return m_Port != 0; }
    int Port() const { return m_Port; }
    std::string Url(const std::string& path = "/settings.json") const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }

    void Stop() {
        // Joining before closing keeps Serve from polling a closed descriptor. A second call finds
        // no joinable thread and m_Listen at -1, so it does nothing more.
        m_Stop = true;
        if (m_Thread.joinable()) m_Thread.join();
        if (m_Listen >= 0) ::close(m_Listen);
        m_Listen = -1;
    }

    std::vector<Request> Requests() const {
        const std::lock_guard lock(m_Mutex);
        return m_Requests;
    }

private:
    void Serve() {
        while (!m_Stop) {
            pollfd p{m_Listen, POLLIN, 0};
            // The short timeout bounds how long an idle server takes to notice m_Stop.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept(m_Listen, nullptr, nullptr);
            if (client < 0) continue;
            Handle(client);
            ::close(client);
        }
    }

    void Handle(const int client) {
        std::string data;
        char buffer[4096];
        std::size_t headerEnd = std::string::npos;
        std::size_t wanted = 0;
        while (true) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) return;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            data.append(buffer, static_cast<std::size_t>(n));
            // Searches all the data so far, since the blank line may be split between two reads.
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                const auto at = Lower(data).find("content-length:");
                // 15 is the length of "content-length:"; stoul skips the space after it and stops
                // at the line end.
                wanted = at == std::string::npos ? 0 : std::stoul(data.substr(at + 15));
            }
            // With headerEnd at 60 and a body of 10 bytes, reading goes on until 74 bytes are in,
            // 4 of them the blank line.
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + wanted) break;
        }
        Request request;
        request.at = std::chrono::steady_clock::now();
        const auto space = data.find(' ');
        request.method = data.substr(0, space);
        request.path = data.substr(space + 1, data.find(' ', space + 1) - space - 1);
        request.body = data.substr(headerEnd + 4, wanted);
        {
            // Recorded before the handler runs and unlocked again by then, so a handler may call
            // Requests and find the current request in it.
            const std::lock_guard lock(m_Mutex);
            m_Requests.push_back(request);
        }
        const Response response = m_Handler(request);
        const std::string length =
            response.announceLength ? "Content-Length: " + std::to_string(response.body.size()) + "\r\n" : "";
        const std::string reply = "HTTP/1.0 " + std::to_string(response.status) + " X\r\nContent-Type: " +
                                  response.contentType + "\r\n" + length + "Connection: close\r\n\r\n" +
                                  response.body;
        std::size_t sent = 0;
        while (sent < reply.size()) {
            // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE
            // that would end the test process.
            const ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    Handler m_Handler;
    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
    mutable std::mutex m_Mutex;
    std::vector<Request> m_Requests;
};

}  // namespace net_test
