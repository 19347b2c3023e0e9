#pragma once

#include <QString>

#include <exception>
#include <utility>

// Errors raised by the platform layer inside a handler. The guard that every handler is
// connected through catches them and shows ErrorMessage() in the error report.
class EPlatformError : public std::exception {
public:
    explicit EPlatformError(QString message) : message_(std::move(message)) {}
    [[nodiscard]] const QString& ErrorMessage() const noexcept { return message_; }
    [[nodiscard]] const char* what() const noexcept override { return "platform error"; }

    // The file the error is about, shown on the report's second line; empty for none.
    [[nodiscard]] const QString& FilePath() const noexcept { return filePath_; }
    void SetFilePath(QString path) { filePath_ = std::move(path); }
    // True when the message itself names the file: the report adds no line for it.
    [[nodiscard]] bool NamesItsFile() const noexcept { return namesItsFile_; }

protected:
    void NameItsFile(QString path) {
        filePath_ = std::move(path);
        namesItsFile_ = true;
    }

private:
    QString message_;
    QString filePath_;
    bool namesItsFile_ = false;
};

// Runs work on the file at path; a platform error it throws leaves naming that file, unless it
// names one already.
template <class F> decltype(auto) AboutFile(const QString& path, F&& work) {
    try {
        return work();
    } catch (EPlatformError& error) {
        if (error.FilePath().isEmpty())
            error.SetFilePath(path);
        throw;
    }
}

// A failed file creation, write, flush, close or rename; keeps the system's error number.
class EInOutError : public EPlatformError {
public:
    explicit EInOutError(int errorCode);
    [[nodiscard]] int ErrorCode() const noexcept { return errorCode_; }

private:
    int errorCode_;
};

// "Impossible d'ouvrir le fichier %s", then why when the system said it ("Fichier introuvable"):
// the report names the file once, in the message, with no second line.
class EFOpenError : public EPlatformError {
public:
    explicit EFOpenError(const QString& fileName, int errorCode = 0);
    EFOpenError(const QString& fileName, const QString& reason);
    [[nodiscard]] int ErrorCode() const noexcept { return errorCode_; }

private:
    int errorCode_;
};

// "Impossible de remplacer ce qui n'est pas un fichier ordinaire": a save onto a folder, a named
// pipe or a device, which a regular file put in its place would destroy.
class ENotRegularFileError : public EPlatformError {
public:
    ENotRegularFileError();
};

// "Le texte dépasse la capacité du mémo : " and the limit passed ("200 000 lignes au plus").
class EMemoCapacityError : public EPlatformError {
public:
    explicit EMemoCapacityError(const QString& limit);
};

// What happened, in French, for a system error number (errno): "Disque plein", "C'est un
// dossier"; "Erreur E/S %d" for a number without a message of its own.
[[nodiscard]] QString InOutErrorMessage(int errorCode);
// The same within a sentence, after its colon or in parentheses: its first letter lowered
// ("disque plein", "erreur E/S 95").
[[nodiscard]] QString InOutErrorReason(int errorCode);

// The report's text: "." is appended when the last character comes after "." in code order.
[[nodiscard]] QString ReportText(const QString& message);
// The message as above, then the file's full path on a second line when it names one: "Fichier
// introuvable." alone does not say which.
[[nodiscard]] QString ReportText(const EPlatformError& error);
