#pragma once

#include <QString>

#include <exception>

// Errors raised by the platform layer inside a handler. The guard that every handler is
// connected through catches them and shows ErrorMessage() in the error report.
class EPlatformError : public std::exception {
public:
    explicit EPlatformError(QString message) : message_(std::move(message)) {}
    [[nodiscard]] const QString& ErrorMessage() const noexcept { return message_; }
    [[nodiscard]] const char* what() const noexcept override { return "platform error"; }

private:
    QString message_;
};

// A failed file creation, write, flush, close or rename; keeps the system's error number.
class EInOutError : public EPlatformError {
public:
    explicit EInOutError(int errorCode);
    [[nodiscard]] int ErrorCode() const noexcept { return errorCode_; }

private:
    int errorCode_;
};

// "Impossible d'ouvrir le fichier %s"
class EFOpenError : public EPlatformError {
public:
    explicit EFOpenError(const QString& fileName);
};

// "Impossible de remplacer ce qui n'est pas un fichier ordinaire": a save onto a folder, a named
// pipe or a device, which a regular file put in its place would destroy.
class ENotRegularFileError : public EPlatformError {
public:
    ENotRegularFileError();
};

// "Le texte dépasse la capacité du mémo"
class EMemoCapacityError : public EPlatformError {
public:
    EMemoCapacityError();
};

// The message of a failed save for a system error number (errno).
[[nodiscard]] QString InOutErrorMessage(int errorCode);

// The report's text: "." is appended when the last character comes after "." in code order.
[[nodiscard]] QString ReportText(const QString& message);
