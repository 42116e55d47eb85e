#include "MotorWeb.h"

#include "platform/paths/ModuloProprio.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// Qt's process-wide OpenGL context that the others share with (the one
// Qt::AA_ShareOpenGLContexts makes at the application's start), set by Qt's own GUI library.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace controls {

namespace {

constexpr char kNomeBiblioteca[] = "libtrovoweb.so";

QOpenGLContext* g_contexto = nullptr;
bool g_carregado = false;

void apagaContexto()
{
    if (QOpenGLContext::globalShareContext() == g_contexto)
        qt_gl_set_global_share_context(nullptr);
    delete g_contexto;
    g_contexto = nullptr;
}

// Qt WebEngine draws its pages in OpenGL contexts that share with one context of the whole
// process, which it makes itself when it is linked into the program (as the application is
// made) and Qt makes when Qt::AA_ShareOpenGLContexts is set before then: either way every
// start would pay for it. Loaded later, the engine finds that context here, made just
// before its first page (it only needs the context to be there; the attribute, which Qt
// takes only before the application is made, is left alone).
void preparaContextoCompartilhado()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || QOpenGLContext::globalShareContext())
        return;
    g_contexto = new QOpenGLContext;
    g_contexto->setFormat(QSurfaceFormat::defaultFormat());
    // Where OpenGL cannot run (the offscreen platform) the engine draws by software.
    g_contexto->create();
    qt_gl_set_global_share_context(g_contexto);
    qAddPostRoutine(apagaContexto);
}

web::Motor* carregaMotor()
{
    const QString arquivo = bibliotecaWeb();
    if (arquivo.isEmpty()) {
        qWarning("The web browser is not there: %s was not found", kNomeBiblioteca);
        return nullptr;
    }
    preparaContextoCompartilhado();
    // Never unloaded: its pages and profiles live to the end of the process.
    QString erro;
    const auto funcao = reinterpret_cast<TrovoMotorWebFuncao>(paths::abreModulo(arquivo, TROVO_MOTOR_WEB_FUNCAO, &erro));
    if (!funcao) {
        qWarning("The web browser cannot run: %s", qPrintable(erro));
        return nullptr;
    }
    g_carregado = true;
    return funcao();
}

} // namespace

QString bibliotecaWeb()
{
#ifdef TROVO_BIBLIOTECA_WEB_CONSTRUIDA
    const QString construida = QStringLiteral(TROVO_BIBLIOTECA_WEB_CONSTRUIDA);
#else
    const QString construida;
#endif
    return paths::localizaModulo(QString::fromLatin1(kNomeBiblioteca), "TROVO_BIBLIOTECA_WEB", construida);
}

web::Motor* motorWeb()
{
    static web::Motor* const motor = carregaMotor();
    return motor;
}

bool motorWebCarregado()
{
    return g_carregado;
}

bool iniciaMotorWeb()
{
    web::Motor* motor = motorWeb();
    if (!motor)
        return false;
    motor->inicia();
    return true;
}

} // namespace controls
