/*
 * Shows a scaled-down preview of one lesson screen on a framed surface. The surface holds a
 * logical coordinate system, normally the screen's size in twips, and turns logical rectangles
 * into pixel geometry for the widgets placed on it. Loading a screen opens its records, sets the
 * background, font scale and coordinates, and then runs the loader registered for each kind of
 * object present. After that it lowers the lines and rectangles and starts sound, films and
 * animations. The loaders and the start-up steps share element counters and control arrays whose
 * elements count from 1. Clearing the screen unloads those elements and zeroes the counters, so it
 * belongs between two loads.
 */
#include "navigation/PreviaTela.h"
#include "platform/paths/SafeRead.h"

#include "navigation/NavegacaoInterna.h"
#include "navigation/PreviaQuadro.h"

#include "loading/ContextoCarga.h"
#include "loading/FalhasTela.h"
#include "model/Modelo.h"
#include "platform/db/Database.h"
#include "platform/forms/Tag.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "window/FiguraOpcao.h"

#include <QDebug>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

using namespace navegacao;

using previa::igual;
using previa::remoto;

namespace {

// Both texts are shown by trataFalha: this one for error 76, the next for error 3043, after which
// the player is closed.
const QString kMsgPath = QStringLiteral("Path não encontrado. Drive ou Pasta não disponível !");
const QString kMsgAcesso = QStringLiteral("Erro de acesso a arquivo. Saia do Windows e reinicialize !");

} // namespace

// ---------------------------------------------------------------------------------------
// The surface

SuperficiePrevia::SuperficiePrevia(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("picCorpo_"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // Comes last because the frame style and line width decide the inner area that contentsRect
    // reports.
    escalaPixels();
}

// Drops the picture along with the old colour, so a caller that wants both must set the colour
// first and the picture after it.
void SuperficiePrevia::setBackColor(int32_t cor)
{
    m_cor = cor;
    m_imagem = QImage();
    update();
}

// The image is kept at its own size and painted from the inner top left corner without scaling, so
// the caller must bring it to the inner size first, as ConfigTela_ does.
void SuperficiePrevia::setImagem(const QImage& imagem)
{
    m_imagem = imagem;
    update();
}

void SuperficiePrevia::limpaImagem()
{
    setImagem(QImage());
}

// Takes the inner size as it is now; a later resize is not followed until this is called again. In
// this mode ponto uses a factor of 1, so one unit is one pixel.
void SuperficiePrevia::escalaPixels()
{
    m_usuario = false;
    m_largura = contentsRect().width();
    m_altura = contentsRect().height();
}

// Changes only the factors used from now on. Elements already placed keep their pixels until they
// are placed again, so the system must be set before the loaders run.
void SuperficiePrevia::escalaUsuario(double largura, double altura)
{
    m_usuario = true;
    m_largura = largura;
    m_altura = altura;
}

// Maps a logical point to widget pixels, counted from the inside of the frame. With an inner width
// of 400 and a logical width of 12000, x = 3000 lands 100 pixels right of the inner edge. A
// logical size of zero falls back to a factor of 1 instead of dividing by it.
QPoint SuperficiePrevia::ponto(double x, double y) const
{
    const QRect area = contentsRect();
    const double kx = m_usuario && m_largura != 0.0 ? area.width() / m_largura : 1.0;
    const double ky = m_usuario && m_altura != 0.0 ? area.height() / m_altura : 1.0;
    return {area.left() + static_cast<int>(std::lround(x * kx)), area.top() + static_cast<int>(std::lround(y * ky))};
}

// Places an element and keeps its unrounded rectangle as a property, so that later changes of one
// side start from the exact values and rounding errors do not add up.
void SuperficiePrevia::aplica(QWidget& elemento, const QRectF& r) const
{
    elemento.setProperty("retanguloPrevia", r);
    const QPoint a = ponto(r.left(), r.top());
    // The far corner is rounded by itself and the size taken as the difference, so neighbours meet
    // without gaps. At 0.1 pixel per unit, left 4 and width 14 run from pixel 0 to 2, and an
    // element starting at 18 also begins at pixel 2.
    const QPoint b = ponto(r.left() + r.width(), r.top() + r.height());
    // A negative logical size becomes zero pixels here, while the stored property keeps the value
    // it was given.
    elemento.setGeometry(a.x(), a.y(), std::max(0, b.x() - a.x()), std::max(0, b.y() - a.y()));
}

// Prefers the rectangle stored by aplica, which is exact; the pixel geometry is the fallback and
// carries its rounding.
QRectF SuperficiePrevia::retangulo(const QWidget& elemento) const
{
    const QVariant v = elemento.property("retanguloPrevia");
    if (v.isValid())
        return v.toRectF();
    // Not placed yet: its pixel place read back in the coordinate system.
    const QRect area = contentsRect();
    // The inverse of the factors in ponto: logical units per pixel. The test keeps an inner area
    // of zero width from being a divisor.
    const double kx = m_usuario && area.width() ? m_largura / area.width() : 1.0;
    const double ky = m_usuario && area.height() ? m_altura / area.height() : 1.0;
    const QRect g = elemento.geometry();
    return {(g.x() - area.left()) * kx, (g.y() - area.top()) * ky, g.width() * kx, g.height() * ky};
}

// Mind the argument order: top comes before left here, while QRectF takes left first.
void SuperficiePrevia::posiciona(QWidget& elemento, double topo, double esquerdo, double largura, double altura) const
{
    aplica(elemento, QRectF(esquerdo, topo, largura, altura));
}

// Changes one side through a read, modify and write of the stored rectangle. Topo and Esquerdo
// move the element and keep its size; Largura and Altura keep its top left corner.
void SuperficiePrevia::poe(QWidget& elemento, Lado lado, double valor) const
{
    QRectF r = retangulo(elemento);
    switch (lado) {
    case Lado::Topo:
        r.moveTop(valor);
        break;
    case Lado::Esquerdo:
        r.moveLeft(valor);
        break;
    case Lado::Largura:
        r.setWidth(valor);
        break;
    case Lado::Altura:
        r.setHeight(valor);
        break;
    }
    aplica(elemento, r);
}

void SuperficiePrevia::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before QFrame::paintEvent opens its own, since a
        // widget can have only one active painter at a time.
        QPainter p(this);
        p.fillRect(contentsRect(), vb::toQColor(m_cor, palette()));
        if (!m_imagem.isNull())
            p.drawImage(contentsRect().topLeft(), m_imagem);
    }
    // The frame is drawn last, over the edges of the colour and the picture.
    QFrame::paintEvent(event);
}

// ---------------------------------------------------------------------------------------
// The placeholder pictures

QImage figuraOlho()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath olho;
    olho.moveTo(2, 16);
    // Each lid is a quadratic curve that reaches halfway to its control point: the upper one peaks
    // at y = 9, the lower one at y = 23. The iris of radius 6 around y = 16 therefore fits between
    // them.
    olho.quadTo(16, 2, 30, 16);
    olho.quadTo(16, 30, 2, 16);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawPath(olho);
    p.setBrush(QColor(0, 0, 128));
    p.drawEllipse(QPointF(16, 16), 6, 6);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(16, 16), 2.5, 2.5);
    return img;
}

QImage figuraLampada()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 0));
    p.drawEllipse(QPointF(16, 12), 9, 9);
    p.setBrush(QColor(128, 128, 128));
    // The socket starts at y = 21, just where the bulb, centred on y = 12 with radius 9, ends.
    p.drawRect(12, 21, 8, 7);
    p.drawLine(12, 24, 20, 24);
    return img;
}

QImage figuraNavegador()
{
    QImage img(640, 480, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(0, 0, 640, 28, QColor(0, 0, 128));
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold));
    p.drawText(QRect(10, 0, 500, 28), Qt::AlignVCenter, QStringLiteral("Navegador"));
    p.fillRect(0, 28, 640, 40, QColor(192, 192, 192));
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(90, 36, 530, 24);
    // The centres fall at x = 20, 45 and 70, so the last button ends at 79, left of the address
    // box at 90.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPoint(20 + 25 * i, 48), 9, 9);
    p.setBrush(QColor(220, 220, 220));
    // Bars stand in for page text. Their widths cycle through 400, 460 and 520, and the last one
    // starts at y = 415 and ends at 437, inside the 480 rows.
    for (int i = 0; i < 8; ++i)
        p.drawRect(40, 100 + 45 * i, 400 + (i % 3) * 60, 22);
    return img;
}

// ---------------------------------------------------------------------------------------
// The preview

PreviaTela::PreviaTela(ContextoNavegacao& c, SuperficiePrevia& superficie, Fabricas fabricas)
    : c(c), m_fabricas(std::move(fabricas)), picCorpo_(superficie),
      imagem_efeito_papel(new controls::FxImage(&superficie)), rotulo(QStringLiteral("rotulo"), &superficie),
      imagem(QStringLiteral("imagem"), &superficie), linha(QStringLiteral("linha"), &superficie),
      retangulo(QStringLiteral("retangulo"), &superficie), mensagem(QStringLiteral("mensagem"), &superficie),
      Texto(QStringLiteral("Texto"), &superficie),
      Flash(QStringLiteral("Flash"), &superficie, [](QWidget* pai) { return new controls::FilmeFlash(pai, false); }),
      ieBrowser(QStringLiteral("ieBrowser"), &superficie), Filme(QStringLiteral("Filme"), &superficie),
      filme_tela_(QStringLiteral("filme_tela_"), &superficie,
                  [this](QWidget* pai) {
                      auto* v = new controls::FxVideo(pai);
                      // A film factory given by the caller replaces the control's own; an empty
                      // one leaves the control as it was built. The same holds for filme_wmp
                      // below.
                      if (m_fabricas.filme)
                          v->setFabrica(m_fabricas.filme);
                      return v;
                  }),
      filme_wmp(QStringLiteral("filme_wmp"), &superficie,
                [this](QWidget* pai) {
                    auto* v = new controls::MediaPlayer(pai);
                    if (m_fabricas.filme)
                        v->setFabrica(m_fabricas.filme);
                    return v;
                }),
      AniGif(QStringLiteral("AniGif"), &superficie),
      imagem_efeito(QStringLiteral("imagem_efeito"), &superficie), anima(QStringLiteral("anima"), &superficie),
      teste(QStringLiteral("teste"), &superficie), alternativa(QStringLiteral("alternativa"), &superficie),
      alter_vest(QStringLiteral("alter_vest"), &superficie), alter_vest_opt(QStringLiteral("alter_vest_opt"), &superficie),
      arrastar(QStringLiteral("arrastar"), &superficie), soltar(QStringLiteral("soltar"), &superficie),
      arrastar_imagem(QStringLiteral("arrastar_imagem"), &superficie),
      soltar_imagem(QStringLiteral("soltar_imagem"), &superficie), arrastar_n(QStringLiteral("arrastar_n"), &superficie),
      soltar_n(QStringLiteral("soltar_n"), &superficie), liga1(QStringLiteral("liga1"), &superficie),
      liga2(QStringLiteral("liga2"), &superficie), Dissertativa(QStringLiteral("Dissertativa"), &superficie),
      preenchimento(QStringLiteral("preenchimento"), &superficie), objBusca(QStringLiteral("objBusca"), &superficie),
      gira(QStringLiteral("gira"), &superficie), gira_efeito(QStringLiteral("gira_efeito"), &superficie),
      timerAnima(QStringLiteral("timerAnima"), &superficie),
      Mp3Play1(QStringLiteral("Mp3Play1"), m_fabricas.som ? m_fabricas.som : media::FabricaSaida(media::novaSaidaQt)),
      Tegomm1(QStringLiteral("Tegomm1"), m_fabricas.som ? m_fabricas.som : media::FabricaSaida(media::novaSaidaQt))
{
    criaArrays();
    registraCarregadoresPrevia(*this);
    registraCarregadoresAnimacoes(*this);
    registraCarregadoresExercicios(*this);
}

PreviaTela::~PreviaTela() = default;

// Prepares element 0 of the control arrays as a template. Elements that belong to a screen count
// from 1, which is why the loops over loaded elements start at 1 or skip index 0.
void PreviaTela::criaArrays()
{
    // This control is never shown: ConfigTela_ uses it only to decode background pictures to the
    // surface's size.
    imagem_efeito_papel->setObjectName(QStringLiteral("imagem_efeito_papel"));
    imagem_efeito_papel->hide();
    imagem_efeito_papel->setStretch(true);
    imagem[0]->setStretch(true);
    imagem[0]->setBorderStyle(1);
    imagem[0]->setPicture(figuraOlho());
    forms::setTag(imagem[0], QStringLiteral("0"));
    retangulo[0]->setShape(forms::Shape::Rectangle);
    retangulo[0]->setBackStyle(1);
    retangulo[0]->setBorderColor(Qt::black);
    mensagem[0]->setPicture(figuraLampada());
    ieBrowser[0]->setStretch(true);
    ieBrowser[0]->setPicture(figuraNavegador());

    // The exercise templates keep their design sizes on the preview surface.
    const vb::Twips tw {static_cast<int>(c.modelo.display.twipsPorPixelX)};
    // Design sizes are in twips. At 15 twips per pixel, 315 twips make a box of 21 pixels and the
    // 5370 x 690 below makes 358 x 46.
    teste[0]->resize(tw.toPixels(315), tw.toPixels(315));
    teste[0]->move(tw.toPixels(825), tw.toPixels(705));
    alternativa[0]->setPlainText(QStringLiteral("Teste"));
    alternativa[0]->setReadOnly(true);
    alternativa[0]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    previa::corDoTexto(*alternativa[0], QPalette::Text, 0);
    forms::setTag(alternativa[0], QStringLiteral("0"));
    alter_vest[0]->resize(tw.toPixels(5370), tw.toPixels(690));
    alter_vest_opt[0]->resize(tw.toPixels(585), tw.toPixels(420));
    alter_vest_opt[0]->setStretch(true);
    // The two states of an option's picture are drawn once here and kept for reuse.
    opt1 = figuraOpcao(tw, false);
    opt2 = figuraOpcao(tw, true);
    soltar[0]->setFrameShadow(QFrame::Sunken);
    // Pictures to drag carry the hand with its page, their targets the filing cabinet.
    for (controls::FxImage* fonte : {arrastar_imagem[0], arrastar_n[0]})
        fonte->setPicture(figuraMaoPagina());
    for (controls::FxImage* alvo : {soltar_imagem[0], soltar_n[0]})
        alvo->setPicture(figuraArquivo());
    // Blanks and search boxes: grey boxes with black text reading "Preenchimento".
    for (QLineEdit* caixa : {preenchimento[0], objBusca[0]}) {
        previa::corDoTexto(*caixa, QPalette::Base, 0x00C0C0C0);
        previa::corDoTexto(*caixa, QPalette::Text, 0);
        caixa->setText(QStringLiteral("Preenchimento"));
        forms::setTag(caixa, QStringLiteral("0"));
    }
    // Rotating pictures: a light grey block of 20 x 16 stretched over the box, with a
    // single border; those with effects show the eye until a picture comes.
    gira[0]->setPicture(figuraGiraVazia());
    gira[0]->setStretch(true);
    gira[0]->setBorderStyle(1);
    forms::setTag(gira[0], QStringLiteral("0"));
    // The FX pictures show the eye until a picture of their own comes.
    for (controls::FxImage* olho : {anima[0], imagem_efeito[0], gira_efeito[0], liga1[0], liga2[0]}) {
        olho->setStretch(true);
        olho->setPicture(figuraOlho());
    }
    // The template timer must not tick; iniciaAnimacoes_ enables only the timers of loaded
    // animations.
    timerAnima[0]->setEnabled(false);
    Image3 = QImage(84, 66, QImage::Format_RGB32);
    // A QImage made from a size holds undefined pixels until it is filled.
    Image3.fill(QColor(192, 192, 192));
    // The preview shows: nothing in it answers the mouse.
    for (QWidget* w :
         {static_cast<QWidget*>(rotulo[0]), static_cast<QWidget*>(imagem[0]), static_cast<QWidget*>(linha[0]),
          static_cast<QWidget*>(retangulo[0]), static_cast<QWidget*>(mensagem[0]), static_cast<QWidget*>(Texto[0]),
          static_cast<QWidget*>(Flash[0]), static_cast<QWidget*>(ieBrowser[0]), static_cast<QWidget*>(Filme[0]),
          static_cast<QWidget*>(filme_tela_[0]), static_cast<QWidget*>(filme_wmp[0]), static_cast<QWidget*>(AniGif[0]),
          static_cast<QWidget*>(anima[0]), static_cast<QWidget*>(imagem_efeito[0]), static_cast<QWidget*>(teste[0]),
          static_cast<QWidget*>(alternativa[0]), static_cast<QWidget*>(alter_vest[0]),
          static_cast<QWidget*>(alter_vest_opt[0]), static_cast<QWidget*>(preenchimento[0]),
          static_cast<QWidget*>(objBusca[0]), static_cast<QWidget*>(Dissertativa[0]), static_cast<QWidget*>(liga1[0]), static_cast<QWidget*>(liga2[0]), static_cast<QWidget*>(arrastar_imagem[0]),
          static_cast<QWidget*>(soltar_imagem[0]), static_cast<QWidget*>(arrastar_n[0]), static_cast<QWidget*>(soltar_n[0]), static_cast<QWidget*>(arrastar[0]), static_cast<QWidget*>(soltar[0]), static_cast<QWidget*>(gira[0]), static_cast<QWidget*>(gira_efeito[0])})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The index is captured by value because the handler's own parameter is gone when the timer
    // ticks. With the surface as context object, the connection ends when the surface is
    // destroyed.
    timerAnima.setLoadHandler([this](int i, forms::VbTimer& t) {
        QObject::connect(&t, &forms::VbTimer::tick, &picCorpo_, [this, i] { timerAnima_Timer(i); });
    });
    // Registers the arrays that apagar_Tela_ empties by kind name. timerAnima is left out on
    // purpose, as it is unloaded by count there; an array added to the preview needs its line
    // here.
    registraArray(rotulo);
    registraArray(imagem);
    registraArray(linha);
    registraArray(retangulo);
    registraArray(mensagem);
    registraArray(Texto);
    registraArray(Flash);
    registraArray(ieBrowser);
    registraArray(Filme);
    registraArray(filme_tela_);
    registraArray(filme_wmp);
    registraArray(AniGif);
    registraArray(anima);
    registraArray(imagem_efeito);
    registraArray(teste);
    registraArray(alternativa);
    registraArray(alter_vest);
    registraArray(alter_vest_opt);
    registraArray(arrastar);
    registraArray(soltar);
    registraArray(arrastar_imagem);
    registraArray(soltar_imagem);
    registraArray(arrastar_n);
    registraArray(soltar_n);
    registraArray(liga1);
    registraArray(liga2);
    registraArray(Dissertativa);
    registraArray(preenchimento);
    registraArray(objBusca);
    registraArray(gira);
    registraArray(gira_efeito);
}

// A second registration under the same name replaces the first. The name must equal the value in
// the objeto column, since carregar_tela_ looks loaders up by it.
void PreviaTela::registraCarregador(const QString& nome, Carregador carregador)
{
    m_carregadores[nome] = std::move(carregador);
}

// Returns the next element index, 1 for a counter at 0. The limit is tested before the increment,
// so at 32767 the overflow error is raised and the counter keeps its value instead of wrapping to
// a negative index.
int16_t PreviaTela::proximo(int16_t& contador)
{
    if (contador >= 32767)
        vb::raise(vb::ErrOverflow);
    return ++contador;
}

// The code is bound as a parameter and not pasted into the text, so the statement must hold
// exactly one question mark.
std::unique_ptr<db::Recordset> PreviaTela::abre(const QString& sql, const QString& codigo)
{
    return c.carga.objBdProjeto.openSnapshot(sql, {vb::Value(codigo)});
}

// Returns an empty name when there is no picture. The stored value is tested before it is mapped,
// so a Null, a blank or a single character such as "0" counts as none.
QString PreviaTela::nomeFigura(uint8_t tipoobj, int32_t indice, uint8_t posicao)
{
    const vb::Value guardado = ArquivoImagemGuardado(objetos, tipoobj, indice, posicao);
    if (guardado.isNull() || vb::Trim(guardado.toString()).size() <= 1)
        return QString();
    const vb::Value v = ArquivoImagemObjeto(objetos, c.carga.mapa, tipoobj, indice, posicao);
    return v.isNull() ? QString() : v.toString();
}

// A remote name passes through unchanged; it has to go through obtemWeb before it can be opened as
// a file.
QString PreviaTela::arquivoLocal(const QString& nome) const
{
    return remoto(nome) ? nome : c.carga.mapa.mediaFile(nome);
}

// The download service is optional. Without it the result is empty, which callers take as no
// picture or no sound and not as a failure.
QString PreviaTela::obtemWeb(const QString& nome, const QString& letra, const QString& codigo, const QString& prefixo,
                             int indice) const
{
    if (!c.carga.servicos.ObtemArquivoWeb)
        return QString();
    return c.carga.servicos.ObtemArquivoWeb(nome, letra, codigo, prefixo, indice);
}

// Raises an error instead of returning a result, so a return means the picture is in place. The
// name must already be local: a remote one fails the file test below.
void PreviaTela::carregaFigura(QWidget& elemento, const QString& arquivo)
{
    const QString local = arquivoLocal(arquivo);
    if (local.isEmpty() || !QFileInfo(local).isFile())
        vb::raise(vb::ErrFileNotFound);
    bool lida = false;
    if (auto* fx = qobject_cast<controls::FxImage*>(&elemento))
        lida = fx->loadPicture(local);
    else if (auto* botao = qobject_cast<controls::BotaoGrafico*>(&elemento))
        lida = botao->loadPicture(local);
    // Also reached when the element is neither of the two picture controls, as nothing has then
    // been read.
    if (!lida)
        vb::raise(481);
}

// False means that the object has no picture or that none could be obtained, so the element keeps
// its template's picture. A file that is named but cannot be loaded raises an error through
// carregaFigura.
bool PreviaTela::rotaFigura(QWidget& elemento, uint8_t tipoobj, int32_t indice, uint8_t posicao, const QString& codigo,
                            const QString& prefixo, int16_t k)
{
    const QString arquivo = arquivoRota(tipoobj, indice, posicao, codigo, prefixo, k);
    if (arquivo.isEmpty())
        return false;
    carregaFigura(elemento, arquivo);
    return true;
}

// Local names come back as they are, to be mapped by arquivoLocal later; remote ones are replaced
// by the result of the download, which may be empty.
QString PreviaTela::arquivoRota(uint8_t tipoobj, int32_t indice, uint8_t posicao, const QString& codigo,
                                const QString& prefixo, int16_t k)
{
    const QString nome = nomeFigura(tipoobj, indice, posicao);
    if (nome.isEmpty() || !remoto(nome))
        return nome;
    return obtemWeb(nome, QStringLiteral("I"), codigo, prefixo, k);
}

// Runs one set-up step and reports its VbError without stopping the steps that follow. Once the
// player is closing, the remaining steps are skipped. Other exception types pass through.
template <class F> void PreviaTela::etapa(F&& passo)
{
    if (m_encerrando)
        return;
    try {
        passo();
    } catch (const vb::VbError& e) {
        trataFalha(e.number, e.description);
    }
}

// Reports a failure by its number: some are only logged, some shown, and 3043 closes the player.
// The pointer is normal while a message is up and goes back to the hourglass afterwards, because
// loading continues.
void PreviaTela::trataFalha(int numero, const QString& descricao)
{
    ponteiro(MousePointer::Default);
    // Each message names the previewed screen and the lesson's file after its text.
    const auto mostra = [this](const QString& texto) { navegacao::mensagem(c, FalhasTela::comOnde(texto, m_onde)); };
    switch (numero) {
    case 53:
    case 380:
    // A missing or unreadable picture or a refused property value costs only that element, so it
    // goes to the log and does not interrupt the user.
    case 481:
        qWarning().noquote() << QStringLiteral("Preview failure passed over: %1:%2 - %3").arg(numero).arg(descricao, m_onde);
        break;
    case 76:
        mostra(kMsgPath);
        break;
    case 3043:
        mostra(kMsgAcesso);
        // The player's orderly end: grades and progress saved, downloads deleted.
        m_encerrando = true;
        // The flag is already set when the service runs, so etapa starts nothing more and
        // carregar_tela_ gives up before it loads any element.
        if (c.carga.servicos.encerraPlayer)
            c.carga.servicos.encerraPlayer();
        // Returns past the hourglass below, since no loading follows.
        return;
    default: {
        // Each load shows at most one message for 3021 and one for all other numbers. If error 91
        // is followed by error 11, only the 91 is shown. carregar_tela_ resets both flags.
        bool& mostrou = numero == 3021 ? mostrou3021 : mostrouOutro;
        if (!mostrou) {
            mostrou = true;
            mostra(QString::number(numero) + QLatin1Char(':') + descricao);
        }
        break;
    }
    }
    ponteiro(MousePointer::Hourglass);
}

// Applies the screen's record in a fixed order: colour, picture, font scale, coordinates. The
// coordinates come last because the picture is drawn in pixels, while the elements loaded later
// are placed in twips.
void PreviaTela::ConfigTela_()
{
    // The record set is null when the step that opens it has failed; etapa then reports this error
    // too, within the limit of one message.
    if (!rsTelaPreview)
        vb::raise(91);
    const db::Recordset& rs = *rsTelaPreview;
    const TamanhoDisplay& d = c.modelo.display;
    // 1. The background colour, which erases the earlier screen's picture.
    picCorpo_.setBackColor(rs.field(QStringLiteral("cor")).toLong());
    // 2. The screen's own picture; a Null imagem counts as set.
    QString nome;
    const vb::Value imagemTela = rs.field(QStringLiteral("imagem"));
    if (!igual(imagemTela, 0.0))
        nome = nomeFigura(90, 0, 0);
    // 3. Drawn stretched over the inner area. A picture that fails is reported as
    // any failure of the set-up, and the coordinate system is still set after it,
    // so that the elements take their places over the background colour.
    if (nome.size() > 1) {
        try {
            // Back to pixels first, as the previous screen left its own logical size behind and w
            // and h must be the inner size in pixels.
            picCorpo_.escalaPixels();
            const int w = static_cast<int>(picCorpo_.ScaleWidth());
            const int h = static_cast<int>(picCorpo_.ScaleHeight());
            QString arquivo = nome;
            if (remoto(nome))
                arquivo = obtemWeb(nome, QStringLiteral("I"), vb::Trim(rs.field(QStringLiteral("codigo")).toString()),
                                   QStringLiteral("Fun"), 0);
            // A download that gives nothing leaves the plain background colour, without an error.
            if (!arquivo.isEmpty()) {
                QImage picImg;
                const QString fim = arquivo.right(4);
                const QString local = arquivoLocal(arquivo);
                if (fim == QStringLiteral(".wmf") || fim == QStringLiteral(".ico") || fim == QStringLiteral(".bmp")
                    || fim == QStringLiteral(".fun")) {
                    if (local.isEmpty() || !QFileInfo(local).isFile())
                        vb::raise(vb::ErrFileNotFound);
                    // A .fun file is read with the format named as BMP; the other endings pass no
                    // format.
                    picImg = paths::readImage(local, fim == QStringLiteral(".fun") ? "BMP" : nullptr);
                    if (picImg.isNull())
                        vb::raise(481);
                } else {
                    // Other formats are decoded by the hidden control, which gets the surface's
                    // size before the file name. A null picture from it leaves the background
                    // plain, while the branch above raises an error.
                    imagem_efeito_papel->resize(w, h);
                    imagem_efeito_papel->setFileName(local);
                    picImg = imagem_efeito_papel->picture();
                }
                if (!picImg.isNull()) {
                    // At least one pixel each way, because a QImage of zero size is null and
                    // cannot be painted on. The white fill shows through transparent parts of the
                    // picture.
                    QImage tela(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
                    tela.fill(Qt::white);
                    QPainter p(&tela);
                    // Stretched to the whole area without keeping the proportions, as setImagem
                    // will not scale it.
                    p.drawImage(QRect(0, 0, w, h), picImg);
                    // The painter is ended before the image is handed over, so that the surface
                    // gets a finished picture.
                    p.end();
                    picCorpo_.setImagem(tela);
                }
            }
        } catch (const vb::VbError& e) {
            trataFalha(e.number, e.description);
            if (m_encerrando)
                return;
        }
    }
    // 4. The font scale: the box's outer width over the screen's width, both in
    // twips.
    const vb::Value largura = rs.field(QStringLiteral("largura"));
    const vb::Value altura = rs.field(QStringLiteral("altura"));
    // A Null size falls back to the display's size, turned from twips into pixels: 9600 twips at
    // 15 per pixel give 640.
    const double W = largura.isNull() ? d.larguraTwips / d.twipsPorPixelX : largura.toDouble();
    const double H = altura.isNull() ? d.alturaTwips / d.twipsPorPixelY : altura.toDouble();
    // Only the width is a divisor here. A height of zero goes on and is caught by the test in
    // ponto.
    if (W == 0.0)
        vb::raise(11); // division by zero
    // The twips factor cancels out, leaving a ratio of pixels: a box 400 wide showing a screen 800
    // wide gives 0.5.
    dEscalaFonte = picCorpo_.width() * d.twipsPorPixelX / (W * d.twipsPorPixelX);
    // 5. The coordinate system: the screen's size in twips.
    picCorpo_.escalaUsuario(W * d.twipsPorPixelX, H * d.twipsPorPixelY);
}

// Loads the screen with this code in two phases: the set-up steps run under etapa and report
// failures, the rest passes over them. Apart from nFilmesTela the element counters are not reset
// here, so apagar_Tela_ must have emptied the previous screen.
void PreviaTela::carregar_tela_(const QString& codigo)
{
    m_onde = FalhasTela::onde(codigo, c.carga.objBdProjeto.path());
    // The closing flag and the two message flags hold for one load only; left set, they would skip
    // steps or hide messages for the next screen.
    m_encerrando = false;
    mostrou3021 = false;
    mostrouOutro = false;
    nFilmesTela = 0;
    ponteiro(MousePointer::Hourglass);
    lCarregandoTela = 1;
    // The object tables come first because nomeFigura reads them, already for the background
    // picture in ConfigTela_.
    etapa([&] { AbreObjetosTela(objetos, tabelas, c.carga.objBdProjeto, codigo); });
    etapa([&] { rsTelaPreview = abre(QStringLiteral("select * from tela where codigo=?"), codigo); });
    etapa([&] { ConfigTela_(); });
    std::unique_ptr<db::Recordset> rsObjetos;
    // Gives each kind present on the screen once, so a loader runs once and handles all the
    // elements of its kind.
    etapa([&] { rsObjetos = abre(QStringLiteral("select distinct objeto from posicao where tela=?"), codigo); });
    if (m_encerrando) {
        ponteiro(MousePointer::Default);
        return;
    }
    // From here on every failure is passed over. Labels first, as their rows
    // come; the other kinds after them, in the order of the list.
    const auto chama = [&](const QString& nome) {
        // Kinds without a registered loader are skipped silently.
        const auto it = m_carregadores.find(nome);
        if (it == m_carregadores.end())
            return;
        if (nome == QStringLiteral("iebrowser") && !c.carga.lExisteIE)
            return;
        pula([&] { it->second(*this, codigo); });
    };
    QStringList lista;
    if (rsObjetos) {
        // If reading breaks off halfway, the kinds gathered so far are still loaded by the loop
        // below.
        pula([&] {
            while (!rsObjetos->eof()) {
                const vb::Value v = rsObjetos->field(QStringLiteral("objeto"));
                const QString nome = v.isNull() ? QString() : v.toString();
                if (vb::Trim(nome) == QStringLiteral("rotulo"))
                    chama(QStringLiteral("rotulo"));
                else
                    lista << nome;
                rsObjetos->moveNext();
            }
        });
    }
    for (const QString& nome : lista)
        chama(nome);
    pula([&] { formasAbaixo(); });
    pula([&] {
        if (rsObjetos)
            rsObjetos->close();
    });
    ponteiro(MousePointer::Hourglass);
    // Sound starts before the films, because a film with sound of its own then stops it.
    pula([&] { somAbertura(); });
    pula([&] { iniciaFilmes(); });
    pula([&] { iniciaAnimacoes_(); });
    pula([&] {
        if (rsTelaPreview)
            rsTelaPreview->close();
    });
    // Only now, as somAbertura still reads this record. Leaving it null also keeps the next load
    // from using this screen's values if its own query fails.
    rsTelaPreview.reset();
    // The object tables are closed last, since the loaders and the opening sound look up their
    // files in them.
    pula([&] { FechaObjetosTela(objetos); });
    ponteiro(MousePointer::Default);
    lCarregandoTela = 0;
}

void PreviaTela::formasAbaixo()
{
    // As on the screen, where they are drawn on the window's own surface, the lines and
    // rectangles lie beneath the texts, pictures and exercises they frame, whatever the
    // order in which their kinds were loaded: the rectangles lowest, the lines above them,
    // each kind in the order of its rows.
    const auto abaixo = [](auto& array) {
        const std::vector<int> indices = array.loadedIndices();
        // Each lower() puts the element at the very bottom, so the order must be reversed to
        // survive. For elements 1, 2, 3 the calls go 3, 2, 1, and 1 ends up lowest.
        for (auto i = indices.rbegin(); i != indices.rend(); ++i)
            if (*i != 0)
                array[*i]->lower();
    };
    // The kind lowered last lies deepest, so the lines must go before the rectangles.
    abaixo(linha);
    abaixo(retangulo);
}

// Plays the screen's opening sound when its record asks for it. It needs rsTelaPreview and the
// object tables still open.
void PreviaTela::somAbertura()
{
    if (!rsTelaPreview)
        return;
    const db::Recordset& rs = *rsTelaPreview;
    QString arquivo;
    const vb::Value som = rs.field(QStringLiteral("som"));
    // Null or zero means the screen has no sound; the name then stays empty and the length test
    // below ends the method.
    if (!som.isNull() && som.toDouble() != 0.0) {
        const vb::Value v = ArquivoSomObjeto(objetos, c.carga.mapa, 90, 0);
        arquivo = v.isNull() ? QString() : v.toString();
    }
    if (remoto(arquivo))
        arquivo = obtemWeb(arquivo, QStringLiteral("S"), vb::Trim(rs.field(QStringLiteral("codigo")).toString()),
                           QStringLiteral("Fun"), 0);
    const vb::Value autoexec = rs.field(QStringLiteral("som_autoexec"));
    const vb::Value antes = rs.field(QStringLiteral("som_antes"));
    // Plays only with a usable name, when not returning to a screen, with som_autoexec at 1 and
    // som_antes at 0 or 1. Any other value in either column keeps the sound silent.
    if (arquivo.size() <= 1 || c.modelo.lRetornando || !igual(autoexec, 1.0)
        || !(igual(antes, 1.0) || igual(antes, 0.0)))
        return;
    const QString local = arquivoLocal(arquivo);
    // Taken in upper case, so that mp3 and MP3 choose the same player.
    const QString fim = arquivo.right(3).toUpper();
    if (fim == QStringLiteral("MP3")) {
        pula([&] {
            Mp3Play1.Open(local, QString());
            Mp3Play1.Play();
        });
        return;
    }
    pula([&] {
        // The device type and file name must be set before the Open command that uses them. MID
        // files go to the sequencer, and whatever else is not MP3 is treated as wave audio.
        Tegomm1.DeviceType = fim == QStringLiteral("MID") ? QStringLiteral("sequencer") : QStringLiteral("waveaudio");
        Tegomm1.FileName = local;
        Tegomm1.setCommand(QStringLiteral("Open"));
        Tegomm1.setCommand(QStringLiteral("Play"));
    });
}

void PreviaTela::iniciaFilmes()
{
    for (int k = 1; k <= nFilmesTela; ++k) {
        // Each film has its own guard, so one that fails does not keep the others from starting.
        pula([&] {
            controls::FxVideo& f = *filme_tela_[k];
            f.setCommand(4);
            // The list may be shorter than the number of films; a film without an entry is not
            // started.
            if (static_cast<size_t>(k) < vetFilmeInicia.size() && vetFilmeInicia[static_cast<size_t>(k)]) {
                f.setCommand(7);
                // A film with sound silences the opening sound.
                if (!f.Silent()) {
                    Tegomm1.setCommand(QStringLiteral("close"));
                    Mp3Play1.Stop();
                }
            }
        });
    }
}

void PreviaTela::iniciaAnimacoes_()
{
    // Reads 0 beyond the end of a list, so an animation without an autoexec entry is not started
    // by the test below.
    const auto em = [](const auto& v, int k) {
        return static_cast<size_t>(k) < v.size() ? v[size_t(k)] : 0;
    };
    for (int k = 1; k <= nAnimas; ++k) {
        if (em(vetTempos3Anima, k) == 1 || em(vetAutoExecAnima, k) != 1)
            continue;
        pula([&] {
            forms::VbTimer& t = *timerAnima[k];
            t.setEnabled(true);
            // The tag holds the number of the frame now shown, which timerAnima_Timer reads and
            // advances.
            forms::setTag(&t, QStringLiteral("0"));
            // The entry is multiplied by 1000 and rounded with halves going to the even number:
            // 0.0625 gives 62.5 and so 62.
            t.setInterval(static_cast<int>(vb::roundHalfEven(double(em(vetTempoFrameAnima, k)) * 1000.0)));
        });
    }
}

// Advances animation k by one frame per tick. With three frames limite is 2: the first tick shows
// frame 1, the second frame 2, and the third finds the tag at 2 and either sets it back to 0 or
// stops the timer.
void PreviaTela::timerAnima_Timer(int k)
{
    pula([&] {
        forms::VbTimer& t = *timerAnima[k];
        if (!t.enabled())
            return;
        const int f = static_cast<int>(vb::Val(forms::tag(&t)));
        const auto& quadros = vetFigurasAnima.at(static_cast<size_t>(k));
        // An empty frame list gives -1, so the test below fails and no frame is fetched.
        const int limite = static_cast<int>(quadros.size()) - 1;
        if (f < limite) {
            anima[k]->setPicture(quadros.at(static_cast<size_t>(f + 1)));
            forms::setTag(&t, QString::number(f + 1));
        } else if (vetLoopingAnima.at(static_cast<size_t>(k)) == 1) {
            forms::setTag(&t, QStringLiteral("0"));
        } else {
            // An interval of 0 ends the ticking of an animation that does not loop, and its last
            // frame stays on view.
            t.setInterval(0);
        }
    });
}

// Empties the preview in a needed order: the timers first, as their number is in nAnimas, then the
// counters, the sounds and finally the elements of the registered arrays.
void PreviaTela::apagar_Tela_()
{
    ponteiro(MousePointer::Hourglass);
    // The frame timers by count: their tags hold frame numbers, not kind names.
    for (int16_t j = 1; j <= nAnimas; ++j) {
        // Disabled before it is unloaded, so that no tick reaches a picture about to go.
        timerAnima[j]->setEnabled(false);
        timerAnima.Unload(j);
    }
    // With the counters back at 0, proximo numbers the next screen's elements from 1 again.
    for (int16_t* n : {&nAnimas,    &nFilmesTela,     &nFilmesWmp,   &nArrastar, &nArrastarImagem, &nSoltarN,
                       &nFilmes,    &nGiras,          &nGirasEfeito, &nImagens,  &nImagensEfeito,  &nLinhas,
                       &nMensagens, &nPreenchimentos, &nRetangulos,  &nRotulos,  &nTestes,         &nTextos,
                       &nBuscas,    &nDissertativas,  &nLiga1,       &nGifs,     &nFlashes,        &nIEBrowsers})
        *n = 0;
    pula([&] { Mp3Play1.Stop(); });
    try {
        Tegomm1.setCommand(QStringLiteral("Close"));
        // These kind names go to the unloader of each registered array, so a new kind of element
        // needs its name in this list.
        vetTagsPreview
            = {"imagem",    "texto",           "rotulo",        "preenchimento", "teste",         "alternativa",
               "linha",     "retangulo",       "guiav",         "guiah",         "arrastar",      "soltar",
               "filme",     "mensagem",        "ponto",         "gira",          "imagem_efeito", "gira_efeito",
               "casca",     "arrastar_imagem", "soltar_imagem", "filme_tela",    "timer_filme",   "anigif",
               "iebrowser", "animacao",        "liga1",         "liga2",         "dissertativa",  "busca",
               "flash",     "arrastar_n",      "soltar_n",      "teste_vest",    "filme_wmp"};
        for (const auto& descarrega : m_arrays)
            descarrega(vetTagsPreview);
        c.modelo.sTipoObjAtual.clear();
    } catch (const vb::VbError& e) {
        // The pointer is restored before the message waits for the user. The counters are already
        // at zero by then, even if some elements were not unloaded.
        ponteiro(MousePointer::Default);
        navegacao::mensagem(c, e.text());
        return;
    }
    ponteiro(MousePointer::Default);
}
