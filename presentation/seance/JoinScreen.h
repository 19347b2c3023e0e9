#pragma once

#include "ClassSession.h"

#include <QWidget>

class QLabel;

// The QR code of the class's address, drawn module by module with its quiet zone, as large as
// its square allows.
class TQrCodeView : public QWidget {
public:
    explicit TQrCodeView(QWidget* parent);
    void SetCode(const TQrCode& code);
    [[nodiscard]] const TQrCode& Code() const noexcept { return code_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TQrCode code_;
};

// The projection's page before the first question of a séance with devices: where to go
// ("http://192.168.1.12:8080", a line each), "Code : 4821", the QR code of the address, and who
// has joined ("Élèves : 12" and the names, as plain text). Without a network it says so and
// gives the computer's own address, where the page can be tried.
class TJoinScreen : public QWidget {
public:
    TJoinScreen(const QFont& face, QWidget* parent);

    void Show(const TClassSession& session);

    QLabel* Addresses;
    QLabel* Code;
    QLabel* NoNetwork;
    TQrCodeView* QrCode;
    QLabel* Count;
    QLabel* Names;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Refit();

    QFont face_;
};

// "Élèves : 12".
[[nodiscard]] QString PupilCountText(std::size_t count);
// "Réponses : 17 sur 24": of the group's pupils, for the group's question.
[[nodiscard]] QString AnswerCountText(const TClassroom& room, std::int32_t group = 0);
// The names, as the teacher reads them: "Lina, Tom, Lina (2)".
[[nodiscard]] QString NamesText(const std::vector<std::string>& names);
