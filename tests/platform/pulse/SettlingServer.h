#pragma once
// A private server for tests with an application object. Qt's audio engines
// learn that their server has gone from a queued notice: when the server
// ends with the test, they are given the moment to take it, so that the
// next test in the same process starts with engines that know.
#include "platform/pulse/PrivatePulseServer.h"

#include <QTest>

class SettlingServer : public PrivateServer {
public:
    ~SettlingServer()
    {
        shutDown();
        QTest::qWait(200);
    }
};
