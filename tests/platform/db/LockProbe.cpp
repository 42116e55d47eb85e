// Opens the project database named on the command line and prints 0, or the number of
// the failure that the open raised.
#include "platform/db/ProjectDatabase.h"

#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    int number = 0;
    try {
        auto db = db::openProjectDatabase(QString::fromLocal8Bit(argv[1]));
    } catch (const vb::VbError& e) {
        number = e.number;
    }
    std::printf("%d\n", number);
    return 0;
}
