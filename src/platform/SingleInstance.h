#pragma once
// One running program per user session: a second start hands its request to
// the first, which restores and raises its main window, and ends.
#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& title, QObject* parent = nullptr);

    // True when another instance runs; it has been asked to come to the
    // front. Otherwise this instance starts listening and returns false.
    bool AnotherInstanceRuns();
    void SetWindowToRaise(QWidget* window) { window_ = window; }

private:
    void onConnection();
    QString name_;
    QLocalServer* server_ = nullptr;
    QWidget* window_ = nullptr;
};
