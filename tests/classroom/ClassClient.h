#pragma once

#include "EventWait.h"
#include "Json.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QWebSocket>

#include <memory>
#include <string>
#include <vector>

// A pupil's device as the tests drive it: a real WebSocket to the class's server on 127.0.0.1,
// every message it receives kept in order.
class TClassClient {
public:
    // origin: the page the browser says the connection comes from; none for a device that is no
    // browser.
    explicit TClassClient(std::uint16_t port, const QString& path = QStringLiteral("/ws"),
                          const QString& origin = QString())
        : socket_(origin) {
        QObject::connect(&socket_, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { Received.push_back(text.toStdString()); });
        QObject::connect(&socket_, &QWebSocket::disconnected, [this] { closed_ = true; });
        // A refused upgrade is an error of the handshake, which need not end in a disconnection.
        QObject::connect(&socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error),
                         [this] { closed_ = true; });
        socket_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(path)));
    }

    bool Connected() {
        return RunUntil([this] {
                   return closed_ || socket_.state() == QAbstractSocket::ConnectedState;
               }) &&
               !closed_;
    }
    bool Closed() {
        return RunUntil([this] { return closed_; });
    }
    bool IsClosed() const { return closed_; }

    void Send(const std::string& text) { socket_.sendTextMessage(QString::fromStdString(text)); }

    // Waits for the count-th message (from 1) and reads it.
    TJson Message(std::size_t count) {
        if (!RunUntil([&] { return Received.size() >= count || closed_; }) ||
            Received.size() < count)
            return {};
        std::optional<TJson> json = ParseJson(Received[count - 1], 8);
        return json ? *json : TJson{};
    }
    // The next message after those read so far.
    TJson Next() { return Message(++read_); }
    // The next message of that type, those before it passed over.
    TJson NextOf(const std::string& type) {
        for (;;) {
            TJson message = Next();
            if (message.Type != TJson::TType::Object || Field(message, "type") == type)
                return message;
        }
    }
    [[nodiscard]] static std::string Field(const TJson& json, const char* name) {
        const TJson* member = json.Member(name);
        return member ? member->Text : std::string();
    }

    std::vector<std::string> Received;
    QWebSocket& Socket() { return socket_; }

private:
    QWebSocket socket_;
    bool closed_ = false;
    std::size_t read_ = 0;
};
