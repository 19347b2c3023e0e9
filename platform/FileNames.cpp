#include "FileNames.h"

#include <QStringDecoder>

#include <cstdint>

namespace {

constexpr char16_t EscapeBase = 0xDC00; // bytes 0x80 to 0xFF become U+DC80 to U+DCFF

bool IsEscape(char16_t c) {
    return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF;
}

// The length of the valid UTF-8 sequence at the start of bytes, or 0 when there is none:
// shortest form only, no surrogates, nothing past U+10FFFF.
int ValidSequence(const std::uint8_t* bytes, qsizetype left, char32_t& code) {
    const std::uint8_t b = bytes[0];
    int length = 0;
    char32_t least = 0;
    if (b < 0x80) {
        code = b;
        return 1;
    }
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        code = b & 0x1F;
        least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        code = b & 0x0F;
        least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        code = b & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (bytes[i] & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString FileNameFromNative(QByteArrayView bytes) {
    if (bytes.isValidUtf8()) {
        // QString::fromUtf8 would drop a leading byte-order mark, which is part of the name.
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless |
                                   QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(bytes);
    }
    QString name;
    name.reserve(bytes.size());
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t code = 0;
        const int length = ValidSequence(data + i, bytes.size() - i, code);
        if (length == 0) {
            name.append(QChar(char16_t(EscapeBase + data[i])));
            ++i;
            continue;
        }
        // Not QString::fromUcs4: it would drop U+FEFF as a byte-order mark.
        if (QChar::requiresSurrogates(code)) {
            name.append(QChar(QChar::highSurrogate(code)));
            name.append(QChar(QChar::lowSurrogate(code)));
        } else {
            name.append(QChar(char16_t(code)));
        }
        i += length;
    }
    return name;
}

QByteArray NativeFileName(const QString& name) {
    const auto* chars = reinterpret_cast<const char16_t*>(name.constData());
    const qsizetype size = name.size();
    QByteArray bytes;
    qsizetype run = 0; // start of the text not yet converted
    for (qsizetype i = 0; i < size; ++i) {
        if (QChar::isHighSurrogate(chars[i]) && i + 1 < size &&
            QChar::isLowSurrogate(chars[i + 1])) {
            ++i; // a pair: a character past U+FFFF, never an escape
            continue;
        }
        if (!IsEscape(chars[i]))
            continue;
        bytes += QStringView(name).sliced(run, i - run).toUtf8();
        bytes += char(chars[i] - EscapeBase);
        run = i + 1;
    }
    if (run == 0)
        return name.toUtf8();
    bytes += QStringView(name).sliced(run).toUtf8();
    return bytes;
}

QString DisplayFileName(const QString& name) {
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t c = shown.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < shown.size() && shown.at(i + 1).isLowSurrogate())
            ++i;
        else if (IsEscape(c))
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}
