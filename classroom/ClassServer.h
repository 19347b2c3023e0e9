#pragma once

#include "Classroom.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QTcpServer;
class QWebSocket;

// The class's server: the pupils' page over HTTP and the devices' WebSocket, one port of a
// range on one address. Every message goes through the class's state, which decides what is
// sent back; the server itself only carries bytes and keeps to its limits (the page's paths,
// a message's size, the number of connections).
class TClassServer : public QObject {
public:
    // Listens on the first port of first..last that is free (0..0: any free port).
    TClassServer(TClassroom& room, const QHostAddress& address, std::uint16_t first,
                 std::uint16_t last);
    ~TClassServer() override;

    [[nodiscard]] bool Listening() const noexcept { return port_ != 0; }
    [[nodiscard]] std::uint16_t Port() const noexcept { return port_; }
    [[nodiscard]] std::size_t Connections() const noexcept { return sockets_.size(); }

    void Send(const std::vector<TOutgoing>& messages);
    // Stops listening; each connection closes once what was sent to it has gone.
    void Close();

    // A pupil joined or answered.
    std::function<void()> Changed;

private:
    class TPages;

    void Accept();
    void Received(TConnection connection, const QString& text);
    void Gone(TConnection connection);
    // The socket closes on its own once its data has gone, within a few seconds at most.
    static void LetGo(std::unique_ptr<QWebSocket> socket);

    TClassroom& room_;
    std::unique_ptr<TPages> pages_;
    QTcpServer* tcp_ = nullptr; // the pages' own
    std::uint16_t port_ = 0;
    std::map<TConnection, std::unique_ptr<QWebSocket>> sockets_;
    TConnection next_ = 1;
};

// The page's files, as served: "/" and what it refers to, the faces the program carries
// ("/polices/andika.ttf"). Empty for any other path, and for a face the build did not find.
[[nodiscard]] QByteArray PageFile(const QString& path, QByteArray* type = nullptr);
// Where the page loads a profile's face from: its path when the program carries it, else empty
// (the device finds the family by its name, or shows the usual face).
[[nodiscard]] QString FaceUrl(const std::string& family);

// "/profil.css?police=OpenDyslexic;chiffres=milliers": the style sheet of the profile whose
// text form the query is (ProfileCss over the whole page). Empty when the text is no profile's.
inline constexpr char kProfileSheetPath[] = "/profil.css";
[[nodiscard]] QByteArray ProfileSheet(const QString& profileText);
