#include "platform/MediaModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

const TMediaModule* MediaModule(std::string* reason)
{
    static const TMediaModule* module = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // Beside the program, where the installation and the build put it;
        // the build's tests and benchmarks live in folders of their own
        // beside the build's program folder "bin".
        const QString name = QStringLiteral(QUORVEL_MEDIA_MODULE_FILE);
        const QDir programDir(QCoreApplication::applicationDirPath());
        QString path = programDir.filePath(name);
        if (!QFileInfo::exists(path)) {
            const QString sibling = programDir.filePath(QStringLiteral("../bin/") + name);
            if (QFileInfo::exists(sibling))
                path = QDir::cleanPath(sibling);
        }
        QLibrary library(path);
        if (!library.load()) {
            failure = "die Tonausgabe (" + name.toStdString() +
                      ") nicht geladen werden konnte: " + library.errorString().toStdString();
        } else if (auto entry = reinterpret_cast<TMediaModuleEntry>(library.resolve(QUORVEL_MEDIA_MODULE_ENTRY))) {
            module = entry();
        }
        if (module == nullptr && failure.empty())
            failure = "die Tonausgabe (" + name.toStdString() + ") unvollständig ist";
        // The module stays loaded for the life of the process: its objects
        // may live until the very end.
    }
    if (module == nullptr && reason != nullptr)
        *reason = failure;
    return module;
}
