#include "platform/media/EngineRevival.h"

#include "platform/MediaBackend.h"
#include "platform/media/ServerCheck.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtGlobal>

#include <cstring>
#include <vector>

namespace {

// The engine's class, the class of the timer that makes its own attempt,
// and the warnings it writes when an attempt fails.
constexpr const char* kEngineClass = "QPulseAudioEngine";
constexpr const char* kOwnAttemptClass = "QSingleShotTimer";
constexpr const char* kFailedWarnings[] = {"pa_context_connect() failed", "Connection failure"};

constexpr const char* kNoDeviceReason = "kein Audioausgabegerät gefunden wurde";

bool attemptFailed = false;
QtMessageHandler previousHandler = nullptr;

void noteWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        for (const char* failed : kFailedWarnings)
            if (text.contains(QLatin1String(failed)))
                attemptFailed = true;
    if (previousHandler)
        previousHandler(type, context, text);
    else
        qt_message_output(type, context, text);
}

// Takes the engine's own attempt off it: a timer of its thread connected to
// it. Only this program asks it to connect then, and knows how that went.
void takeOwnAttempt(QObject* engine)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(engine->thread());
    if (!dispatcher)
        return;
    for (QObject* timer : dispatcher->children())
        if (std::strcmp(timer->metaObject()->className(), kOwnAttemptClass) == 0)
            QObject::disconnect(timer, nullptr, engine, nullptr);
}

class EngineFinder;
EngineFinder* finder = nullptr;

class EngineFinder : public QObject {
public:
    struct Engine {
        QPointer<QObject> object;
        bool lost = false;
    };
    std::vector<Engine> engines;

    // Goes with the application object; the warnings go back to whoever
    // saw them before.
    ~EngineFinder() override
    {
        qInstallMessageHandler(previousHandler);
        previousHandler = nullptr;
        finder = nullptr;
    }

    bool anyLost() const
    {
        for (const Engine& e : engines)
            if (e.object && e.lost)
                return true;
        return false;
    }

    // Asks each engine that has lost its server to connect now; true when
    // one was asked.
    bool revive()
    {
        bool asked = false;
        for (Engine& e : engines) {
            if (!e.object || !e.lost)
                continue;
            takeOwnAttempt(e.object);
            attemptFailed = false;
            asked = QMetaObject::invokeMethod(e.object, "prepare", Qt::DirectConnection) || asked;
            // A failed attempt may have planned another one of its own.
            takeOwnAttempt(e.object);
            e.lost = attemptFailed;
        }
        return asked;
    }

protected:
    // The notice of a lost connection is the one event an engine receives;
    // the engine plans its own attempt while it handles it, so that attempt
    // is taken off it right after.
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::MetaCall || !receiver ||
            std::strcmp(receiver->metaObject()->className(), kEngineClass) != 0)
            return false;
        Engine* found = nullptr;
        for (Engine& e : engines)
            if (e.object == receiver)
                found = &e;
        if (!found) {
            engines.push_back({receiver, false});
            found = &engines.back();
        }
        found->lost = true;
        QPointer<QObject> engine(receiver);
        QTimer::singleShot(0, this, [engine] {
            if (engine)
                takeOwnAttempt(engine);
        });
        return false;
    }
};

} // namespace

void WatchAudioEngine()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (finder || !app)
        return;
    finder = new EngineFinder;
    finder->setParent(app);
    app->installEventFilter(finder);
    previousHandler = qInstallMessageHandler(noteWarning);
}

bool ReachAudioServer(int& error, std::string& reason)
{
    switch (AskAudioServer()) {
    case ServerReply::Silent:
        error = MediaErrors::ErrDeviceOpen;
        reason = kServerSilentReason;
        return false;
    case ServerReply::Absent:
        // Qt's engines are not made without a server: made then, they would
        // never connect later.
        error = MediaErrors::ErrNoDevice;
        reason = kNoDeviceReason;
        return false;
    case ServerReply::Answers:
        break;
    }
    if (finder && finder->anyLost())
        finder->revive();
    return true;
}

bool ReviveAudioEngine()
{
    if (!finder || !finder->anyLost() || !AudioServerAnswers())
        return false;
    return finder->revive();
}
