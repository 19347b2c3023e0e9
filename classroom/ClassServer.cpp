#include "ClassServer.h"

#include "ProfileCss.h"
#include "Protocol.h"

#include <QAbstractHttpServer>
#include <QCoreApplication>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTimer>
#include <QWebSocket>

namespace {

// Past this, new connections are refused at once: the class's devices reconnect now and then,
// a page may hold two for a moment, and a device that never joins holds one.
std::size_t MostConnections(const TClassLimits& limits) {
    return static_cast<std::size_t>(limits.MaxPupils) * 4 + 16;
}

// "nothing but itself": the page's own script and style, its own WebSocket (named as the
// browser asked for the page, for browsers whose 'self' does not cover ws:), nothing else.
QByteArray SecurityPolicy(const QHttpServerRequest& request) {
    QByteArray connect = "'self'";
    const QString host = QString::fromLatin1(request.value("Host"));
    static const QRegularExpression plainHost(QStringLiteral("^[A-Za-z0-9.:\\[\\]-]{1,80}$"));
    if (plainHost.match(host).hasMatch())
        connect += " ws://" + host.toLatin1();
    return "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
           "font-src 'self'; connect-src " +
           connect + "; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

// A browser names the page that opens a WebSocket: only the class's own page may, so that a
// page of another site open in a pupil's browser cannot join or answer. A device that is no
// browser names none.
bool FromTheClassPage(const QHttpServerRequest& request) {
    const QByteArray origin = request.value("Origin");
    if (origin.isEmpty())
        return true;
    const QByteArray host = request.value("Host");
    return !host.isEmpty() && origin.compare("http://" + host, Qt::CaseInsensitive) == 0;
}

} // namespace

namespace {

struct TPageFile {
    const char* Path;
    const char* Resource;
    const char* Type;
    const char* Family; // a face's: the family a profile names it by
};

// The faces are in the resources when the build found them installed (CMakeLists.txt).
constexpr TPageFile kPageFiles[] = {
    {"/", ":/classroom/eleve.html", "text/html; charset=utf-8", nullptr},
    {"/eleve.js", ":/classroom/eleve.js", "text/javascript; charset=utf-8", nullptr},
    {"/eleve.css", ":/classroom/eleve.css", "text/css; charset=utf-8", nullptr},
    {"/polices/andika.ttf", ":/classroom/polices/andika.ttf", "font/ttf", "Andika"},
    {"/polices/opendyslexic.otf", ":/classroom/polices/opendyslexic.otf", "font/otf",
     "OpenDyslexic"},
};

} // namespace

QByteArray PageFile(const QString& path, QByteArray* type) {
    for (const TPageFile& file : kPageFiles) {
        if (path != QLatin1String(file.Path))
            continue;
        QFile resource(QString::fromLatin1(file.Resource));
        if (!resource.open(QIODevice::ReadOnly))
            return {};
        if (type)
            *type = file.Type;
        return resource.readAll();
    }
    return {};
}

QString FaceUrl(const std::string& family) {
    for (const TPageFile& file : kPageFiles)
        if (file.Family && family == file.Family && QFile::exists(QLatin1String(file.Resource)))
            return QString::fromLatin1(file.Path);
    return {};
}

QByteArray ProfileSheet(const QString& profileText) {
    const QByteArray text = profileText.toUtf8();
    const std::optional<TDisplayProfile> profile =
        ReadProfile(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (!profile)
        return {};
    const std::string css = ProfileCss(*profile, "html", FaceUrl(profile->Family).toStdString());
    return QByteArray(css.data(), static_cast<qsizetype>(css.size()));
}

namespace {

// What a path of the page's serves, from the program alone; empty for anything else.
QByteArray Served(const QUrl& url, QByteArray& type) {
    if (url.path() == QLatin1String(kProfileSheetPath)) {
        type = "text/css; charset=utf-8";
        return ProfileSheet(url.query(QUrl::FullyDecoded));
    }
    return PageFile(url.path(), &type);
}

} // namespace

// The page, its files and faces from the program's resources, a profile's style sheet made
// from its query; any other path is 404. Nothing of the disk is ever read.
class TClassServer::TPages final : public QAbstractHttpServer {
public:
    using QAbstractHttpServer::QAbstractHttpServer;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        // Qt 6.4 upgrades a request taken without a reply; Accept() checks its path.
        if (request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
            if (!FromTheClassPage(request))
                makeResponder(request, socket).write(QHttpServerResponder::StatusCode::Forbidden);
            return true;
        }
        QHttpServerResponder responder = makeResponder(request, socket);
        QByteArray type;
        const QByteArray body = request.method() == QHttpServerRequest::Method::Get
                                    ? Served(request.url(), type)
                                    : QByteArray();
        if (body.isEmpty()) {
            responder.write(QByteArray("Introuvable\n"),
                            {{"Content-Type", "text/plain; charset=utf-8"},
                             {"X-Content-Type-Options", "nosniff"},
                             {"Cache-Control", "no-store"}},
                            QHttpServerResponder::StatusCode::NotFound);
            return true;
        }
        responder.write(body,
                        {{"Content-Type", type},
                         {"Content-Security-Policy", SecurityPolicy(request)},
                         {"X-Content-Type-Options", "nosniff"},
                         {"Referrer-Policy", "no-referrer"},
                         {"Cache-Control", "no-store"}},
                        QHttpServerResponder::StatusCode::Ok);
        return true;
    }

    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }
};

TClassServer::TClassServer(TClassroom& room, const QHostAddress& address, std::uint16_t first,
                           std::uint16_t last)
    : room_(room), pages_(std::make_unique<TPages>()) {
    connect(pages_.get(), &QAbstractHttpServer::newWebSocketConnection, this, [this] { Accept(); });
    for (std::uint32_t port = first; port <= last; ++port) {
        auto* tcp = new QTcpServer(pages_.get());
        if (tcp->listen(address, static_cast<quint16>(port))) {
            tcp_ = tcp;
            port_ = tcp->serverPort();
            pages_->bind(tcp);
            break;
        }
        delete tcp;
    }
}

TClassServer::~TClassServer() {
    Close();
}

void TClassServer::Accept() {
    while (pages_->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = pages_->nextPendingWebSocketConnection();
        if (!socket)
            continue;
        if (socket->requestUrl().path() != QLatin1String("/ws") ||
            sockets_.size() >= MostConnections(room_.Limits())) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            LetGo(std::move(socket));
            continue;
        }
        // Qt closes a connection whose message or frame is longer, before reading all of it.
        socket->setMaxAllowedIncomingMessageSize(MaxMessageBytes);
        socket->setMaxAllowedIncomingFrameSize(MaxMessageBytes);
        const TConnection connection = next_++;
        QWebSocket* raw = socket.get();
        connect(raw, &QWebSocket::textMessageReceived, this,
                [this, connection](const QString& text) { Received(connection, text); });
        connect(raw, &QWebSocket::binaryMessageReceived, this, [this, connection] {
            Received(connection, QString(QChar(0))); // not a message: dropped
        });
        connect(raw, &QWebSocket::disconnected, this, [this, connection] { Gone(connection); });
        sockets_.emplace(connection, std::move(socket));
    }
}

void TClassServer::Received(TConnection connection, const QString& text) {
    const auto found = sockets_.find(connection);
    if (found == sockets_.end())
        return;
    const QByteArray bytes = text.toUtf8();
    const TReceived received =
        room_.Receive(connection, found->second->peerAddress().toString().toStdString(),
                      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    Send(received.Send);
    if (received.Close) {
        found->second->close(QWebSocketProtocol::CloseCodeTooMuchData);
        Gone(connection);
    }
    if (received.Changed && Changed)
        Changed();
}

void TClassServer::Send(const std::vector<TOutgoing>& messages) {
    for (const TOutgoing& message : messages) {
        const auto found = sockets_.find(message.To);
        if (found != sockets_.end())
            found->second->sendTextMessage(QString::fromStdString(message.Text));
    }
}

void TClassServer::Gone(TConnection connection) {
    const auto found = sockets_.find(connection);
    if (found == sockets_.end())
        return;
    room_.Disconnected(connection);
    std::unique_ptr<QWebSocket> socket = std::move(found->second);
    sockets_.erase(found);
    LetGo(std::move(socket));
}

void TClassServer::Close() {
    if (tcp_)
        tcp_->close();
    tcp_ = nullptr;
    std::map<TConnection, std::unique_ptr<QWebSocket>> sockets;
    sockets.swap(sockets_);
    for (auto& [connection, socket] : sockets) {
        room_.Disconnected(connection);
        socket->disconnect(this);
        socket->close(QWebSocketProtocol::CloseCodeGoingAway);
        LetGo(std::move(socket));
    }
}

void TClassServer::LetGo(std::unique_ptr<QWebSocket> socket) {
    QWebSocket* raw = socket.release();
    raw->disconnect();
    // The application's, so that nothing is left over when the program ends before it closes.
    raw->setParent(QCoreApplication::instance());
    if (raw->state() == QAbstractSocket::UnconnectedState) {
        raw->deleteLater();
        return;
    }
    QObject::connect(raw, &QWebSocket::disconnected, raw, &QObject::deleteLater);
    QTimer::singleShot(3000, raw, [raw] {
        raw->abort();
        raw->deleteLater();
    });
}
