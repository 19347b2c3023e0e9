/*
 * Finds the http addresses at which the local network can reach a port, and turns a text into a QR
 * grid; each function returns an empty result when it has nothing to give.
 */
#include "JoinAddress.h"

#include "ClassAddress.h"

#include <QNetworkInterface>

#include <qrencode.h>

#include <memory>

QStringList ClassAddresses(std::uint16_t port) {
    QStringList addresses;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const QNetworkInterface::InterfaceFlags flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() != QAbstractSocket::IPv4Protocol || !PrivateIPv4(ip.toIPv4Address()))
                continue;
            addresses << QStringLiteral("http://%1:%2").arg(ip.toString()).arg(port);
            break;
        }
    }
    return addresses;
}

TQrCode QrCodeOf(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library choose the smallest size that fits; QRcode_free releases the code
    // on every return.
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
    TQrCode qr;
    if (!code)
        return qr;
    qr.Size = code->width;
    const auto count =
        static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width);
    qr.Dark.resize(count);
    // Bit 0 of each byte says whether the module is dark. Rows follow one another: in a code 21
    // wide, index 22 is row 1, column 1.
    for (std::size_t i = 0; i < count; ++i)
        qr.Dark[i] = (code->data[i] & 1u) != 0;
    return qr;
}
