// With the argument "vaza", loses an allocation in a timer's slot run by the event loop
// (GLib's, on Linux); without it, frees it. Run by RelatorioVazamentosTest.
#include <QCoreApplication>
#include <QTimer>

#include <cstring>

namespace {

int* g_guardado = nullptr;

__attribute__((noinline)) void vazaNoTempo(bool perde)
{
    int* valores = new int[16]();
    g_guardado = valores;
    if (perde)
        g_guardado = nullptr;
    else
        delete[] valores;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool perde = argc > 1 && std::strcmp(argv[1], "vaza") == 0;
    QTimer::singleShot(0, &app, [perde] {
        vazaNoTempo(perde);
        QCoreApplication::quit();
    });
    return app.exec();
}
