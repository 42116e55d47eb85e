// A program that hands work to the player's worker, lets its application go and then ends
// as the player does, through the exit handlers: run by MemoriaTest, it must end at once.
#include "platform/fios/FioTrabalho.h"

#include <QCoreApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    {
        QCoreApplication app(argc, argv);
        fios::FioTrabalho::instancia().executa([] {}).wait();
        fios::FioTrabalho::instancia().envia([] {});
    }
    std::exit(7);
}
