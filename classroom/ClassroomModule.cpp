// The module "zifrano-classroom": the class's server, with Qt HttpServer, Qt WebSockets and
// libqrencode, out of the program's start-up.

#include "ClassServer.h"
#include "ClassSession.h"
#include "JoinAddress.h"
#include "Modules.h"

#include <QMetaObject>

#include <algorithm>

namespace {

// Joins the class's state to its server: Show and Finish change the room, and the messages it
// returns go out through the server.
class TNetworkClassSession final : public TClassSession {
public:
    // The server tries up to twenty ports: a Port of 8080 gives 8080 to 8099, 65530 stops at
    // 65535, and 0 leaves the choice to the system.
    TNetworkClassSession(std::vector<TClassGroup> groups, const TClassOptions& options,
                         const TQuestionClock& clock, TRandomSource& random)
        : room_(std::move(groups), options.Corrections, clock, random, options.Limits,
                options.Names, options.Profiles, options.Belt),
          server_(room_,
                  options.LoopbackOnly ? QHostAddress(QHostAddress::LocalHost)
                                       : QHostAddress(QHostAddress::Any),
                  options.Port,
                  options.Port == 0 ? 0
                                    : static_cast<std::uint16_t>(
                                          std::min<std::uint32_t>(options.Port + 19u, 65535u))) {
        // The server has already taken its port, so the addresses carry the real one, such as 8081
        // when 8080 was busy.
        const QStringList addresses =
            options.LoopbackOnly ? QStringList() : ClassAddresses(server_.Port());
        onNetwork_ = !addresses.isEmpty();
        for (const QString& address : addresses)
            addresses_.push_back(address.toStdString());
        // Keeps the list non-empty, which front() below relies on; this address works only on the
        // computer itself.
        if (addresses_.empty())
            addresses_.push_back("http://127.0.0.1:" + std::to_string(server_.Port()));
        qr_ = QrCodeOf(QString::fromStdString(addresses_.front()));
        // changed_ is looked up at each call, so OnChanged may set or replace it later.
        server_.Changed = [this] {
            if (changed_)
                changed_();
        };
    }

    const TClassroom& Class() const override { return room_; }
    bool Listening() const override { return server_.Listening(); }
    std::uint16_t Port() const override { return server_.Port(); }
    std::vector<std::string> Addresses() const override { return addresses_; }
    bool OnNetwork() const override { return onNetwork_; }
    const TQrCode& QrCode() const override { return qr_; }
    void OnChanged(std::function<void()> changed) override { changed_ = std::move(changed); }

    void Show(const TClassStep& step, std::int32_t group) override {
        server_.Send(room_.Show(step, group));
    }

    // Sends before closing: Close() empties the server's connections, after which Send would find
    // nobody to write to.
    void Finish() override {
        server_.Send(room_.Finish());
        server_.Close();
    }

private:
    // Declared before server_, which keeps a reference to it and still calls it while being
    // destroyed.
    TClassroom room_;
    TClassServer server_;
    std::vector<std::string> addresses_;
    bool onNetwork_ = false;
    TQrCode qr_;
    std::function<void()> changed_;
};

} // namespace

// The session is made with new and handed over: the caller must delete it.
extern "C" Q_DECL_EXPORT TClassSession*
ZifranoClassSession(std::vector<TClassGroup> groups, const TClassOptions& options,
                    const TQuestionClock& clock, TRandomSource& random, TShowError show) {
    ShowErrorsThrough(show);
    return new TNetworkClassSession(std::move(groups), options, clock, random);
}

// The type the window calls it through.
[[maybe_unused]] static constexpr TClassSessionEntry kChecked = &ZifranoClassSession;
