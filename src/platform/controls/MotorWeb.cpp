#include "MotorWeb.h"

#include "DepoisDaPintura.h"
#include "platform/forms/PausaViva.h"
#include "platform/paths/ModuloProprio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QOpenGLContext>
#include <QPointer>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

#include <unistd.h>

// Qt's process-wide OpenGL context that the others share with (the one
// Qt::AA_ShareOpenGLContexts makes at the application's start), set by Qt's own GUI library.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace controls {

namespace {

constexpr char kNomeBiblioteca[] = "libtrovoweb.so";

constexpr char kInicioPendente[] = "inicioMotorWeb";

QOpenGLContext* g_contexto = nullptr;
bool g_carregado = false;
// The engine's start has been tried, and its answer.
bool g_tentado = false;
bool g_iniciado = false;
QString g_motivoParado;

// The steps waiting for the engine's start, each with the object it goes with.
struct Espera {
    QPointer<QObject> dono;
    std::function<void(bool)> passo;
};
std::vector<Espera>& esperas()
{
    static std::vector<Espera> lista;
    return lista;
}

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
    if (!g_tentado) {
        g_tentado = true;
        // What the engine needs is looked at again: without it the engine would end the
        // whole process as it starts.
        g_motivoParado = motivoMotorWebIndisponivel();
        web::Motor* motor = g_motivoParado.isEmpty() ? motorWeb() : nullptr;
        if (motor)
            motor->inicia();
        else if (g_motivoParado.isEmpty())
            g_motivoParado = QStringLiteral("o navegador não pôde ser carregado.");
        g_iniciado = motor != nullptr;
        // Each waiting step (a box making its page) in a turn of its own: the window's input
        // is taken between them.
        for (Espera& e : std::exchange(esperas(), {}))
            if (e.dono)
                QTimer::singleShot(0, e.dono, [passo = std::move(e.passo)] { passo(g_iniciado); });
    }
    return g_iniciado;
}

bool motorWebIniciado()
{
    return g_iniciado;
}

QString motivoMotorWebParado()
{
    return g_motivoParado;
}

void aoIniciarMotorWeb(QObject* dono, std::function<void(bool)> passo)
{
    if (g_tentado)
        passo(g_iniciado);
    else
        esperas().push_back({dono, std::move(passo)});
}

void iniciaMotorWebDepoisDaPintura(QWidget* janela)
{
    if (g_tentado || !janela)
        return;
    // The library is loaded in one turn of the event loop and the engine started in the
    // next: the window's input is taken between the two, each some 100 ms of its own.
    depoisDaPinturaForaDePausa(janela, QLatin1String(kInicioPendente), [] {
        if (g_tentado)
            return;
        if (motivoMotorWebIndisponivel().isEmpty())
            static_cast<void>(motorWeb());
        QObject* app = QCoreApplication::instance();
        QTimer::singleShot(0, app, [app] {
            if (!forms::aposPausa(app, [] { iniciaMotorWeb(); }))
                iniciaMotorWeb();
        });
    });
}

QString motivoMotorWebIndisponivel()
{
    if (bibliotecaWeb().isEmpty())
        return QStringLiteral("o navegador não foi instalado com o visualizador (falta %1).")
            .arg(QLatin1String(kNomeBiblioteca));
    // The engine's pages run in a helper program, found where Qt WebEngine looks for it.
    QString auxiliar = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (auxiliar.isEmpty())
        auxiliar = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
    const QFileInfo programa(auxiliar);
    if (!programa.isFile() || !programa.isExecutable())
        return QStringLiteral("falta o programa das páginas do navegador (%1).").arg(auxiliar);
    // Without its resources the engine ends the whole process at its start.
    QString recursos = qEnvironmentVariable("QTWEBENGINE_RESOURCES_PATH");
    if (recursos.isEmpty())
        recursos = QLibraryInfo::path(QLibraryInfo::DataPath) + QStringLiteral("/resources");
    const QFileInfo pacote(recursos + QStringLiteral("/qtwebengine_resources.pak"));
    if (!pacote.isFile() || !pacote.isReadable())
        return QStringLiteral("faltam os recursos do navegador (%1).").arg(pacote.filePath());
    // Its sandbox refuses to run as root unless it is switched off.
    if (::geteuid() == 0 && qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") == 0
        && !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox")))
        return QStringLiteral("o navegador não pode funcionar como administrador (root) com o seu isolamento ligado.");
    return QString();
}

} // namespace controls
