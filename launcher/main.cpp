// QuorvelAutostart: started from the installation medium, it installs the
// training program or, when it is already installed, starts it.
#include "THaupt.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    THaupt Haupt;
    Haupt.show();
    return app.exec();
}
