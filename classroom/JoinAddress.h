#pragma once

#include "ClassSession.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Where the pupils' devices reach the computer: "http://192.168.1.12:8080", the first private
// IPv4 address of each interface that is up; empty without any.
[[nodiscard]] QStringList ClassAddresses(std::uint16_t port);

// The QR code of a text (libqrencode, error correction M); empty when it cannot be made.
[[nodiscard]] TQrCode QrCodeOf(const QString& text);
