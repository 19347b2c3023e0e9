// A Qt "generic" plugin that the package test loads into the installed program through
// QT_QPA_GENERIC_PLUGINS, so that the program carries no code for being tested this way.
//
// Once the first widget has been painted, it watches for the file given on the command line to
// be open: the file tab shown with a question in its label, or an error box instead; then it
// asks for "Progrès…" and waits for that window (its module loaded), then for "Voix…" and its
// dialog (the voice's module loaded), or an error box. Then it prints what the windows show, one
// "key=value" line each, and quits the application:
//   title=<main window's title>  tab=<current page>  question=<question label>
//   lines=<lines in the memo>    first=<the memo's first line>  message=<error box text>
//   progress=<title of the "Progrès" window>  voice=<title of the "Voix" dialog>
// It gives up after the seconds of its parameter ("timeout=S", default 30), prints what there
// is with "timeout=1" and exits with 1.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGenericPlugin>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>

#include <cstdio>

namespace {

// One line of the report: line breaks in a value would start another key.
void Print(const char* key, QString value) {
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::printf("%s=%s\n", key, value.toUtf8().constData());
}

template <typename TWidget> TWidget* Find(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (TWidget* widget = top->findChild<TWidget*>(QLatin1String(name)))
            return widget;
    return nullptr;
}

QMessageBox* ShownMessageBox() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
            return box;
    return nullptr;
}

const QWidget* ShownWindow(const char* name) {
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == QLatin1String(name))
            return top;
    return nullptr;
}

class TProbe final : public QObject {
public:
    explicit TProbe(int timeoutS) : timeoutMs_(timeoutS * 1000) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QCoreApplication::instance()->removeEventFilter(this);
            clock_.start();
            connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
            poll_.start(10);
        }
        return false;
    }

private:
    void Poll() {
        const auto* tabs = Find<QTabWidget>("PageControl1");
        const auto* question = Find<QLabel>("Label16");
        const bool opened = tabs && question && tabs->currentWidget() &&
                            tabs->currentWidget()->isAncestorOf(question) &&
                            !question->text().isEmpty();
        const bool timedOut = clock_.elapsed() > timeoutMs_;
        if (!opened && !ShownMessageBox() && !timedOut)
            return;
        // Then "Progrès…", whose module must be found beside the installed program.
        if (opened && !ShownMessageBox() && !timedOut && !progressAsked_) {
            progressAsked_ = true;
            if (auto* command = Find<QAction>("Progres1"))
                QTimer::singleShot(0, command, &QAction::trigger);
            return;
        }
        const QWidget* progress = ShownWindow("Progres");
        if (progressAsked_ && !progress && !ShownMessageBox() && !timedOut)
            return;
        // Then "Voix…": its dialog needs the voice, made by a module of its own.
        if (progress && !ShownMessageBox() && !timedOut && !voiceAsked_) {
            voiceAsked_ = true;
            if (auto* command = Find<QAction>("Voix1"))
                QTimer::singleShot(0, command, &QAction::trigger);
            return;
        }
        const QWidget* voice = ShownWindow("VoixDialogue");
        if (voiceAsked_ && !voice && !ShownMessageBox() && !timedOut)
            return;
        poll_.stop();
        if (tabs) {
            Print("title", tabs->window()->windowTitle());
            Print("tab", tabs->currentWidget() ? tabs->currentWidget()->objectName() : QString());
        }
        if (question)
            Print("question", question->text());
        if (const auto* memo = Find<QPlainTextEdit>("Memo1")) {
            Print("lines", QString::number(memo->document()->blockCount()));
            Print("first", memo->document()->firstBlock().text());
        }
        if (progress)
            Print("progress", progress->windowTitle());
        if (voice)
            Print("voice", voice->windowTitle());
        if (const QMessageBox* box = ShownMessageBox())
            Print("message", box->text());
        if (timedOut)
            Print("timeout", QStringLiteral("1"));
        std::fflush(stdout);
        QCoreApplication::exit(timedOut ? 1 : 0);
    }

    int timeoutMs_;
    QElapsedTimer clock_;
    QTimer poll_;
    bool progressAsked_ = false;
    bool voiceAsked_ = false;
};

class TOpenedFilePlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "OpenedFileProbe.json")

public:
    QObject* create(const QString& name, const QString& parameters) override {
        if (name.compare(QStringLiteral("zifranoopened"), Qt::CaseInsensitive) != 0)
            return nullptr;
        int timeoutS = 30;
        for (const QString& part : parameters.split(QLatin1Char(':'), Qt::SkipEmptyParts))
            if (part.startsWith(QStringLiteral("timeout=")))
                timeoutS = part.mid(8).toInt();
        return new TProbe(timeoutS);
    }
};

} // namespace

#include "OpenedFileProbe.moc"
