#include "FilmeFlash.h"
#include "AvisoNoLugar.h"
#include "DepoisDaPintura.h"
#include "MotorWeb.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <utility>

namespace controls {

namespace {

bool nomeRemoto(const QString& nome)
{
    return nome.left(5).toUpper() == QLatin1String("HTTP:") || nome.left(4).toUpper() == QLatin1String("FTP:");
}

bool temRuffle(const QString& pasta)
{
    return !pasta.isEmpty() && QFileInfo(QDir(pasta).filePath(QStringLiteral("ruffle.js"))).isFile();
}

constexpr char kPreparoPendente[] = "preparoFilmeFlash";

// Why a local movie cannot play here, for its placeholder; "" when nothing is known against
// it.
QString motivoSemFilme()
{
    QString motivo = motivoMotorWebIndisponivel();
    if (motivo.isEmpty() && pastaRuffle().isEmpty())
        motivo = QStringLiteral("faltam os arquivos que tocam os filmes Flash.");
    return motivo.isEmpty() ? motivo : QStringLiteral("Este filme não pode ser mostrado neste computador: ") + motivo;
}

} // namespace

QString pastaRuffle()
{
    QStringList candidatas;
    const QString ambiente = qEnvironmentVariable("TROVO_RUFFLE");
    if (!ambiente.isEmpty())
        candidatas << ambiente;
    if (QCoreApplication::instance())
        candidatas << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ruffle"));
#ifdef TROVO_RUFFLE_DIR
    candidatas << QStringLiteral(TROVO_RUFFLE_DIR);
#endif
    for (const QString& pasta : candidatas)
        if (temRuffle(pasta))
            return QDir(pasta).absolutePath();
    return QString();
}

QString motivoFlashIndisponivel()
{
    if (bibliotecaWeb().isEmpty())
        return QStringLiteral("a biblioteca do navegador (libtrovoweb.so) não está presente");
    if (pastaRuffle().isEmpty())
        return QStringLiteral("faltam os arquivos do Ruffle (scripts/install-ruffle.sh os instala)");
    return QString();
}

bool flashDisponivel()
{
    return motivoFlashIndisponivel().isEmpty();
}

void preparaFilmeFlash(QWidget* janela)
{
    if (!janela || !janela->isVisible() || !flashDisponivel())
        return;
    janela = janela->window();
    if (janela->findChild<QObject*>(QLatin1String(kPreparoPendente), Qt::FindDirectChildrenOnly))
        return;
    new DepoisDaPintura(janela, QLatin1String(kPreparoPendente), [janela = QPointer<QWidget>(janela)] {
        if (janela && janela->isVisible())
            preparaFilmeFlashAgora(janela);
    });
}

void preparaFilmeFlashAgora(QWidget* janela)
{
    if (!janela || !flashDisponivel())
        return;
    if (web::Motor* motor = iniciaMotorWeb() ? motorWeb() : nullptr)
        motor->preparaFilme(janela->window(), pastaRuffle());
}

bool filmeFlashPreparado()
{
    web::Motor* motor = motorWebCarregado() ? motorWeb() : nullptr;
    return motor && motor->filmePreparado();
}

FilmeFlash::FilmeFlash(QWidget* parent, bool podeTocar)
    : EventosProtegidos(parent), m_podeTocar(podeTocar)
{
}

FilmeFlash::~FilmeFlash()
{
    descarrega();
}

void FilmeFlash::descarrega()
{
    m_paginaPendente = false;
    m_comandosPendentes.clear();
    m_view.reset();
    m_pronto = false;
    m_estado = Estado::Vazio;
    m_aviso.clear();
}

void FilmeFlash::setMovie(const QString& arquivo)
{
    descarrega();
    m_movie = arquivo;
    if (arquivo.isEmpty()) {
        update();
        return;
    }
    const bool podeTocar = !nomeRemoto(arquivo) && m_podeTocar && flashDisponivel();
    if (podeTocar && !QFileInfo(arquivo).isFile()) {
        update();
        return;
    }
    if (!podeTocar) {
        m_estado = Estado::EspacoReservado;
        if (!nomeRemoto(arquivo))
            m_aviso = motivoSemFilme();
        update();
        return;
    }
    // The movie's page is made once the screen around it has been painted: loading the
    // browser's library and starting its engine take long, and the screen's other objects
    // show meanwhile. A control that is not shown makes it at once.
    m_estado = Estado::Filme;
    m_paginaPendente = true;
    if (!isVisible())
        QTimer::singleShot(0, this, [this] { criaPagina(); });
    update();
}

void FilmeFlash::criaPagina()
{
    if (!m_paginaPendente)
        return;
    m_paginaPendente = false;
    // The browser's library is loaded here, at the first movie that plays; when it does not
    // load, the movie shows the placeholder.
    web::Motor* motor = iniciaMotorWeb() ? motorWeb() : nullptr;
    if (!motor) {
        m_estado = Estado::EspacoReservado;
        m_aviso = QStringLiteral("Este filme não pode ser mostrado neste computador: ") + motivoMotorWebParado();
        update();
        return;
    }
    web::EventosFilme eventos;
    eventos.comando = [this](const QString& command, const QString& args) { emit FSCommand(command, args); };
    eventos.pronto = [this] { recebePronto(); };
    // Told from inside the page's own signal: the page goes once that has returned.
    eventos.encerrado = [this](const QString& aviso) {
        QMetaObject::invokeMethod(this, [this, aviso] { encerraFilme(aviso); }, Qt::QueuedConnection);
    };
    m_view.reset(motor->criaFilme(this, m_movie, pastaRuffle(), std::move(eventos)));
    // The page shows once its movie is ready: a page that played a movie before still holds
    // that movie's last picture until it paints the new one.
    m_view->widget()->setGeometry(rect());
    // The commands given before the page was there.
    for (const QString& script : std::exchange(m_comandosPendentes, {}))
        m_view->executa(script);
}

void FilmeFlash::setMovieRecusado(const QString& nome)
{
    descarrega();
    m_movie = nome;
    m_estado = nome.isEmpty() ? Estado::Vazio : Estado::EspacoReservado;
    update();
}

void FilmeFlash::executaNoFilme(const QString& script)
{
    if (m_view)
        m_view->executa(script);
    else if (m_paginaPendente)
        m_comandosPendentes << script;
}

QWidget* FilmeFlash::pagina() const
{
    return m_view ? m_view->widget() : nullptr;
}

QWidget* FilmeFlash::superficie() const
{
    return m_view ? m_view->superficie() : nullptr;
}

void FilmeFlash::Play()
{
    executaNoFilme(QStringLiteral("filmeComando('tocar')"));
}

void FilmeFlash::StopPlay()
{
    executaNoFilme(QStringLiteral("filmeComando('parar')"));
}

void FilmeFlash::Rewind()
{
    executaNoFilme(QStringLiteral("filmeComando('inicio')"));
}

void FilmeFlash::recebePronto()
{
    m_pronto = true;
    if (m_view)
        m_view->widget()->show();
    emit FilmePronto();
}

void FilmeFlash::encerraFilme(const QString& aviso)
{
    if (!m_view)
        return;
    m_view.reset();
    m_pronto = false;
    m_estado = Estado::EspacoReservado;
    m_aviso = aviso;
    update();
}

void FilmeFlash::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->widget()->setGeometry(rect());
}

void FilmeFlash::paintEvent(QPaintEvent*)
{
    if (m_paginaPendente)
        QTimer::singleShot(0, this, [this] { criaPagina(); });
    if (m_estado != Estado::EspacoReservado)
        return;
    // A neutral box with the movie's name, in place of a movie that cannot play here.
    const QString nome = nomeRemoto(m_movie) ? m_movie : QFileInfo(m_movie).fileName();
    pintaAvisoNoLugar(*this, QStringLiteral("Flash\n") + nome + (m_aviso.isEmpty() ? QString() : QStringLiteral("\n\n") + m_aviso));
}

} // namespace controls

