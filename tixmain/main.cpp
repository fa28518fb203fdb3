// tixmain: the main program. The current folder at start is the program folder.
#include "core/start/program_start.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    tix::Kommandozeile = line;
    if (!tix::Main()) return 0;
    return app.exec();
}
