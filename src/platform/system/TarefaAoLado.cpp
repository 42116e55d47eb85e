#include "platform/system/TarefaAoLado.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QImageReader>
#include <QString>
#include <QThread>

#include <dlfcn.h>

TarefaAoLado::TarefaAoLado(std::function<void()> tarefa)
{
    reclamaThreadPrincipalDoQt();
    m_tarefa = std::thread(std::move(tarefa));
}

TarefaAoLado::~TarefaAoLado() { espera(); }

void TarefaAoLado::espera()
{
    if (m_tarefa.joinable())
        m_tarefa.join();
}

void reclamaThreadPrincipalDoQt()
{
    // The first call makes this thread's data, and the first thread to have it becomes
    // Qt's main thread; later calls only read it.
    QThread::currentThread();
}

bool leConfiguracaoFontesSePresente()
{
    // Looked up rather than linked: fontconfig is Qt's to load, and its initialisation is
    // safe from any thread (a second caller finds the configuration made or makes its own)
    // as long as nobody changes the environment that it reads.
    using Inicia = int (*)();
    auto* inicia = reinterpret_cast<Inicia>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (!inicia)
        return false;
    inicia();
    return true;
}

bool plataformaUsaBarramentoSessao(const QString& plataforma)
{
    return plataforma == QLatin1String("xcb") || plataforma.startsWith(QLatin1String("wayland"));
}

bool abreBarramentoSessaoSeUsado()
{
    if (!plataformaUsaBarramentoSessao(QGuiApplication::platformName()))
        return false;
    // The connection is the process's own, shared by every later caller; a caller on the
    // GUI thread that comes while it is being made waits for it.
    QDBusConnection::sessionBus();
    return true;
}

QList<QByteArray> carregaLeitoresImagem()
{
    // Listing what can be read asks each plugin, which loads it; Qt's plugin loader is
    // safe from any thread and hands the plugins to the GUI thread.
    return QImageReader::supportedImageFormats();
}
