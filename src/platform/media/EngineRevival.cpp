#include "platform/media/EngineRevival.h"

#include "platform/media/ServerCheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QtGlobal>

#include <atomic>
#include <cstring>
#include <vector>

namespace {

// The engine's class and the warning it writes when it gives up.
constexpr const char* kEngineClass = "QPulseAudioEngine";
constexpr const char* kGaveUpWarning = "pa_context_connect() failed";
// The engine tries again this long after it has lost its server; an engine
// asked before that would connect twice.
constexpr qint64 kOwnRetryMs = 3000 + 500;

std::atomic<bool> gaveUp{false};
QtMessageHandler previousHandler = nullptr;

void noteWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.contains(QLatin1String(kGaveUpWarning)))
        gaveUp = true;
    if (previousHandler)
        previousHandler(type, context, text);
    else
        qt_message_output(type, context, text);
}

// Qt Multimedia runs two such engines (one for the device lists, one for the
// outputs); each is told of its lost server by a queued call.
class EngineFinder : public QObject {
public:
    struct Engine {
        QPointer<QObject> object;
        QElapsedTimer sinceLost;
    };
    std::vector<Engine> engines;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::MetaCall || !receiver ||
            std::strcmp(receiver->metaObject()->className(), kEngineClass) != 0)
            return false;
        for (Engine& e : engines) {
            if (e.object == receiver) {
                e.sinceLost.start();
                return false;
            }
        }
        engines.push_back({receiver, {}});
        engines.back().sinceLost.start();
        return false;
    }
};

EngineFinder* finder = nullptr;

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

bool ReviveAudioEngine()
{
    if (!finder || !gaveUp)
        return false;
    // Asked only when a server is there to be reached: the engine's attempt
    // waits for the server's answer.
    if (!AudioServerAnswers())
        return false;
    gaveUp = false;
    bool asked = false;
    for (EngineFinder::Engine& e : finder->engines) {
        if (e.object && e.sinceLost.elapsed() > kOwnRetryMs)
            asked = QMetaObject::invokeMethod(e.object, "prepare", Qt::DirectConnection) || asked;
    }
    return asked;
}
