/*
 * Builds a complete demonstration project in a folder: pictures, sounds, a film, a Flash movie,
 * web pages, a rich text and the database that describes the lesson. GeraProjetoDemo drives it. It
 * first writes the media files, then takes the screens from telas() as plain data and stores them
 * in one transaction: schema, project rows, then each screen's rows. The same name constants are
 * used for the files and for the rows, which keeps them together. The byte writers build WAV,
 * MIDI, GIF and SWF in memory; MP3 and film come from external programs and may be absent, so the
 * media must come before the rows.
 */
#include "GeradorDemo.h"

#include "TrovoSchema.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Value.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QStandardPaths>
#include <QRadialGradient>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Colunas = db::Columns;

// Colours are stored as the player reads them: &HBBGGRR.
constexpr int32_t bgr(int r, int g, int b) { return (b << 16) | (g << 8) | r; }

// Twips per pixel of the screens the demo is laid out for (800 by 600 pixels).
constexpr int kTwips = 15;
// The width and height of the screen in pixels: the size of the full-screen pictures and the size
// stored in the screen rows. The places written out in telas() assume these numbers, so changing
// them here would not move the objects.
constexpr int kLargura = 800;
constexpr int kAltura = 600;

// The row writes of gravaProjeto and gravaTela pass through here. Values are paired with their
// column names, so the order of a list does not matter, but a misspelt name would not be caught by
// the compiler.
void insere(db::Database& bd, const QString& tabela, const Colunas& colunas) { bd.insertRow(tabela, colunas); }

// Creates the parent folders first, since opening a file for writing does not create them. An
// existing file is replaced. A file that cannot be opened or a write that takes fewer bytes than
// given throws, which ends the whole generation.
void gravaArquivo(const QString& caminho, const QByteArray& conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
        throw std::runtime_error("cannot write " + caminho.toStdString());
}

// The local file of a name stored with Windows separators, inside the demo's folder.
QString arquivoLocal(const QString& pasta, const QString& nomeWindows)
{
    // The names go into the database with backslashes and must become real paths here: `a\b.png`
    // in the folder `demo` turns into `demo/a/b.png`. The name is copied first because replace
    // works in place and the parameter is constant.
    return QDir(pasta).filePath(QString(nomeWindows).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// The background of the opening screen: an evening sky with a sun over rolling hills.
QImage desenhaFundo()
{
    // RGB32 has no transparency, which suits a picture that fills the screen. The sky fill covers
    // the whole image, so no pixel is left uninitialised.
    QImage imagem(kLargura, kAltura, QImage::Format_RGB32);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient ceu(0, 0, 0, kAltura);
    ceu.setColorAt(0.0, QColor(18, 32, 84));
    ceu.setColorAt(0.55, QColor(82, 126, 196));
    ceu.setColorAt(0.8, QColor(250, 196, 120));
    p.fillRect(imagem.rect(), ceu);

    // The last stop has alpha 0 and lies at radius 90, the same radius as the circle drawn below.
    // The sun therefore fades into the sky instead of ending in a hard edge.
    QRadialGradient sol(QPointF(600, 380), 90);
    sol.setColorAt(0.0, QColor(255, 246, 200));
    sol.setColorAt(0.45, QColor(255, 214, 110));
    sol.setColorAt(1.0, QColor(255, 170, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sol);
    p.drawEllipse(QPointF(600, 380), 90, 90);

    // Each hill is a base line, a wave height and a phase, in pixels and radians. The different
    // phases keep the crests from lining up, and the bases grow downwards from far to near, so
    // later hills leave the earlier crests visible.
    const struct {
        int base;
        int amplitude;
        double fase;
        QColor cor;
    } colinas[] = {
        {430, 40, 0.0, QColor(54, 110, 70)},
        {480, 34, 1.9, QColor(40, 92, 52)},
        {540, 26, 3.1, QColor(28, 70, 40)},
    };
    for (const auto& c : colinas) {
        // The outline starts in the bottom left corner, follows the wave in steps of 10 pixels up
        // to x 800 inclusive, and comes back through the bottom right corner. Without the two
        // corners the fill would cut straight from one end of the wave to the other.
        QPainterPath caminho(QPointF(0, kAltura));
        for (int x = 0; x <= kLargura; x += 10) {
            const double y = c.base - c.amplitude * std::sin(x / 130.0 + c.fase);
            caminho.lineTo(x, y);
        }
        caminho.lineTo(kLargura, kAltura);
        caminho.closeSubpath();
        p.setBrush(c.cor);
        p.drawPath(caminho);
    }
    p.end();
    return imagem;
}

// A house in a garden under a blue sky, the size of its place on screen.
QImage desenhaCasa()
{
    // The two ground fills meet at y 220 and together cover all 300 rows. The house is then
    // painted over them, wall before roof, door and windows; wall and door both end at y 260.
    QImage imagem(280, 300, QImage::Format_RGB32);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 0, 280, 220, QColor(150, 200, 245));
    p.fillRect(0, 220, 280, 80, QColor(70, 150, 60));
    p.setPen(QPen(QColor(60, 40, 30), 2));
    p.setBrush(QColor(240, 220, 170));
    p.drawRect(50, 130, 180, 130);
    p.setBrush(QColor(180, 50, 40));
    p.drawPolygon(QPolygonF({QPointF(35, 132), QPointF(140, 50), QPointF(245, 132)}));
    p.setBrush(QColor(110, 70, 40));
    p.drawRect(120, 190, 40, 70);
    p.setBrush(QColor(190, 225, 250));
    p.drawRect(70, 160, 35, 35);
    p.drawRect(175, 160, 35, 35);
    p.end();
    return imagem;
}

// A golden five-pointed star on a transparent ground.
QImage desenhaEstrela()
{
    QImage imagem(200, 200, QImage::Format_ARGB32);
    // A new image holds undefined memory, so it is cleared before painting. The alpha channel is
    // what lets the screen's colour show between the points of the star.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF pontas;
    for (int i = 0; i < 10; ++i) {
        // Even steps are the outer points and odd steps the notches. Five of each make the star,
        // and the polygon closes itself from the last notch back to the first point.
        const double raio = i % 2 == 0 ? 95.0 : 40.0;
        const double angulo = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        pontas << QPointF(100 + raio * std::cos(angulo), 100 + raio * std::sin(angulo));
    }
    p.setPen(QPen(QColor(150, 90, 0), 3));
    p.setBrush(QColor(255, 200, 30));
    p.drawPolygon(pontas);
    p.end();
    return imagem;
}

// Frame `n` (0 to 2) of the bouncing ball: round, then squashed more and more, as when it
// touches the ground.
QImage desenhaBola(int n)
{
    QImage imagem(80, 80, QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // Flattening by 8 pixels a frame, with the width growing by the same amount, gives the squash.
    // The box's bottom stays at 4 + 72 = 76, so the ball seems to rest on the same ground in the
    // three frames.
    const double achatada = 8.0 * n;
    const QRectF bola(4 - achatada / 2, 4 + achatada, 72 + achatada, 72 - achatada);
    // The gradient's centre lies 12 pixels up and to the left of the ball's centre and moves with
    // it, which places the highlight on the same side of the ball in each frame.
    QRadialGradient brilho(bola.center() - QPointF(12, 12), 50);
    brilho.setColorAt(0.0, QColor(255, 210, 200));
    brilho.setColorAt(1.0, QColor(200, 30, 30));
    p.setPen(QPen(QColor(120, 20, 20), 2));
    p.setBrush(brilho);
    p.drawEllipse(bola);
    p.end();
    return imagem;
}

// A flower of six petals on a pale ground.
QImage desenhaFlor()
{
    QImage imagem(240, 240, QImage::Format_RGB32);
    imagem.fill(QColor(255, 250, 235));
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 90, 150));
    // Angles go round in steps of pi / 3. The first petal is centred at (180, 120) and the fourth,
    // opposite it, at (60, 120).
    for (int i = 0; i < 6; ++i) {
        const double angulo = i * std::numbers::pi / 3;
        p.drawEllipse(QPointF(120 + 60 * std::cos(angulo), 120 + 60 * std::sin(angulo)), 45, 45);
    }
    p.setBrush(QColor(255, 200, 30));
    p.drawEllipse(QPointF(120, 120), 40, 40);
    p.end();
    return imagem;
}

// The cards of the memory game, 122 by 147 pixels: a face is a coloured shape with its
// number on white; the joker a golden card; the back (the picture on the screen) a blue
// lattice with a question mark.
QImage cartaMemoria(QColor fundo, const std::function<void(QPainter&)>& desenho)
{
    // Common frame of the card pictures. The callback draws in card coordinates, 0 to 122 across
    // and 0 to 147 down, on a ground already filled, and runs before the function goes on, so what
    // it captures need only live for this call.
    QImage imagem(122, 147, QImage::Format_RGB32);
    imagem.fill(fundo);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    desenho(p);
    p.end();
    return imagem;
}

// Bold text of `pixels` high, centred in `caixa`.
void escreveCarta(QPainter& p, int pixels, const QRectF& caixa, const QString& texto)
{
    QFont fonte(QStringLiteral("DejaVu Sans"));
    // The size is given in pixels, not points, so the number fills the same part of the card
    // whatever resolution the system reports. Where the family is not installed Qt picks a
    // substitute.
    fonte.setPixelSize(pixels);
    fonte.setBold(true);
    p.setFont(fonte);
    p.drawText(caixa, Qt::AlignCenter, texto);
}

// Draws frame, shape and number for card `n`, counted from 1. Cards 1 to 7 are the ones
// GeraProjetoDemo writes; within them the colours differ while the shapes come round again from
// card 5.
QImage desenhaFaceMemoria(int n)
{
    static const QColor cores[] = {QColor(220, 40, 40), QColor(40, 160, 60), QColor(40, 80, 210),
                                   QColor(240, 170, 20), QColor(150, 60, 190), QColor(20, 170, 180),
                                   QColor(230, 100, 160)};
    return cartaMemoria(Qt::white, [n](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 60), 3));
        // The pen is 3 pixels wide and centred on the path, so the 1.5 pixel inset keeps the whole
        // frame line inside the 122 pixel wide card.
        p.drawRect(QRectF(1.5, 1.5, 119, 144));
        p.setPen(Qt::NoPen);
        p.setBrush(cores[(n - 1) % 7]);
        const QRectF forma(21, 30, 80, 80);
        // The remainder picks circle, square, triangle or diamond. Card 7 gives 6 % 4 = 2, a
        // triangle like card 3, but in the seventh colour.
        switch ((n - 1) % 4) {
        case 0: p.drawEllipse(forma); break;
        case 1: p.drawRect(forma); break;
        case 2: p.drawPolygon(QPolygonF{{61, 30}, {101, 110}, {21, 110}}); break;
        default: p.drawPolygon(QPolygonF{{61, 30}, {101, 70}, {61, 110}, {21, 70}}); break;
        }
        p.setPen(Qt::white);
        // The test n % 4 == 3 matches the same cards as the triangle case above. For them the text
        // box becomes 62 pixels high and starts at y 48, so the number sits lower; the two
        // conditions have to change together.
        escreveCarta(p, 40, forma.adjusted(0, n % 4 == 3 ? 18 : 0, 0, 0), QString::number(n));
    });
}

QImage desenhaCoringaMemoria()
{
    // The joker differs from the faces in its ground and in having no number. The star is itself a
    // character of the font, so its look depends on the font found.
    return cartaMemoria(QColor(250, 210, 60), [](QPainter& p) {
        p.setPen(QPen(QColor(120, 60, 0), 3));
        p.drawRect(QRectF(1.5, 1.5, 119, 144));
        escreveCarta(p, 60, QRectF(0, 10, 122, 90), QStringLiteral("\u2605"));
        escreveCarta(p, 16, QRectF(0, 100, 122, 30), QStringLiteral("CORINGA"));
    });
}

QImage desenhaVersoMemoria()
{
    return cartaMemoria(QColor(30, 60, 150), [](QPainter& p) {
        p.setPen(QPen(QColor(90, 130, 220), 2));
        // Both diagonals span the full height in one step of 147, hence 45 degrees. The start left
        // of the card is needed for the lower left part of the lattice; lines beyond the edges are
        // clipped by the image.
        for (int d = -147; d < 122; d += 16) {
            p.drawLine(d, 0, d + 147, 147);
            p.drawLine(d + 147, 0, d, 147);
        }
        // The white frame and the question mark are drawn after the lattice so that its lines do
        // not cross them.
        p.setPen(QPen(Qt::white, 4));
        p.drawRoundedRect(QRectF(5, 5, 112, 137), 8, 8);
        escreveCarta(p, 64, QRectF(0, 0, 122, 147), QStringLiteral("?"));
    });
}

// The table of the memory game: green felt with a lighter middle.
QImage desenhaMesaMemoria()
{
    QImage imagem(kLargura, kAltura, QImage::Format_RGB32);
    QPainter p(&imagem);
    // Half the screen's width and height give the centre (400, 300). With a radius of 800 * 0.7 =
    // 560 the gradient is still changing at the corners, 500 pixels away.
    QRadialGradient feltro(QPointF(kLargura / 2.0, kAltura / 2.0), kLargura * 0.7);
    feltro.setColorAt(0, QColor(40, 130, 70));
    feltro.setColorAt(1, QColor(10, 60, 30));
    p.fillRect(imagem.rect(), feltro);
    p.end();
    return imagem;
}

// A picture of the rotating picture with effects: one shape (0 circle, 1 triangle, 2
// square) in its colour on a light ground.
QImage desenhaFormaGira(int forma)
{
    QImage imagem(160, 160, QImage::Format_RGB32);
    imagem.fill(QColor(250, 250, 240));
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 4));
    // Values other than 0 and 1 fall through to the square, so no number leaves the ground empty.
    // The shapes are centred near (80, 80) to make the picture seem to change in place when it
    // turns.
    if (forma == 0) {
        p.setBrush(QColor(220, 60, 50));
        p.drawEllipse(QPointF(80, 80), 56, 56);
    } else if (forma == 1) {
        p.setBrush(QColor(250, 190, 30));
        p.drawPolygon(QPolygonF({QPointF(80, 20), QPointF(142, 136), QPointF(18, 136)}));
    } else {
        p.setBrush(QColor(40, 110, 210));
        p.drawRect(QRectF(26, 26, 108, 108));
    }
    p.end();
    return imagem;
}

// A shape of the linking screen on a white ground: 0 circle, 1 triangle, 2 square; in its
// colour, or as a dark outline.
QImage desenhaFormaLiga(int forma, bool colorida)
{
    QImage imagem(120, 120, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // The colour table is read by `forma` for the coloured version, so the index must lie from 0
    // to 2. The outline version uses a fixed grey and does not look at the table.
    const QColor cores[] = {QColor(220, 40, 40), QColor(40, 160, 70), QColor(40, 80, 210)};
    // The coloured shape gets a thin border in a darker tone of itself. The outline has no fill to
    // be seen by, so its border is three times as wide.
    p.setPen(QPen(colorida ? cores[forma].darker(130) : QColor(60, 60, 60), colorida ? 2 : 6));
    p.setBrush(colorida ? QBrush(cores[forma]) : QBrush(Qt::NoBrush));
    if (forma == 0)
        p.drawEllipse(QPointF(60, 60), 44, 44);
    else if (forma == 1)
        p.drawPolygon(QPolygonF({QPointF(60, 14), QPointF(108, 102), QPointF(12, 102)}));
    else
        p.drawRect(QRectF(18, 18, 84, 84));
    p.end();
    return imagem;
}

// The frames of the animated picture: a light that blinks red, yellow and green.
std::pair<QList<QRgb>, std::vector<QImage>> desenhaPisca()
{
    // The order is a contract with the loop below, which takes entry 2 + n for the light of frame
    // n. GeraProjetoDemo hands this same palette to EscreveGif, so the colours of the frames are
    // all found in the file's colour table.
    const QList<QRgb> paleta = {qRgb(230, 230, 250), qRgb(40, 40, 40), qRgb(220, 30, 30), qRgb(250, 200, 20),
                                qRgb(30, 170, 60)};
    std::vector<QImage> quadros;
    for (int n = 0; n < 3; ++n) {
        QImage imagem(120, 120, QImage::Format_RGB32);
        imagem.fill(paleta[0]);
        QPainter p(&imagem);
        p.setPen(Qt::NoPen);
        // Box and light are drawn without antialiasing on purpose of the palette: smoothed edges
        // would bring in mixed colours that the five entries do not contain.
        p.setBrush(QColor(paleta[1]));
        p.drawRect(20, 20, 80, 80);
        p.setBrush(QColor(paleta[2 + n]));
        p.drawEllipse(QPointF(60, 60), 30, 30);
        p.end();
        quadros.push_back(imagem);
    }
    return {paleta, quadros};
}

// Runs `programa` (found on the PATH) with `argumentos`, without a shell, and waits for it.
// True when it ran and ended well and `saida` then holds something; otherwise `saida` is
// removed.
bool executa(const char* programa, const QStringList& argumentos, const QString& saida)
{
    // A program that is not on the PATH ends the call two lines below, before `saida` is touched.
    // Callers that must not keep an older file therefore delete it themselves beforehand.
    const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(programa));
    if (caminho.isEmpty())
        return false;
    QProcess processo;
    // The program's error text goes to this process's own error channel and its normal output is
    // thrown away, so nothing collects in a pipe that nobody reads.
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.setStandardOutputFile(QProcess::nullDevice());
    processo.start(caminho, argumentos);
    // Limits in milliseconds: ten seconds to start and a minute to finish. The second wait is
    // skipped when the start fails.
    const bool terminou = processo.waitForStarted(10000) && processo.waitForFinished(60000);
    // A program that overran is killed and then given five seconds to go away, so that the
    // QProcess object is not destroyed while its child still runs.
    if (!terminou) {
        processo.kill();
        processo.waitForFinished(5000);
    }
    // A normal exit with code 0 is not taken as enough: the output must exist and hold at least
    // one byte. A crash also counts as failure, whatever code it leaves.
    if (terminou && processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0
        && QFileInfo(saida).size() > 0)
        return true;
    // What a failed run left behind is deleted, so a half-written file is not mistaken for a
    // result and a second encoder can start afresh.
    QFile::remove(saida);
    return false;
}

// Appends an unsigned number in little-endian (wave files) or big-endian (MIDI files) order.
template <typename T>
void anexaNumero(QByteArray& destino, T valor, bool bigEndian)
{
    // The type of the argument decides how many bytes are written, so callers have to pass a type
    // of exact width such as quint16 or quint32. The quint16 value 1 becomes 01 00 in
    // little-endian and 00 01 in big-endian order, on any machine.
    char bytes[sizeof(T)];
    if (bigEndian)
        qToBigEndian(valor, bytes);
    else
        qToLittleEndian(valor, bytes);
    destino.append(bytes, sizeof(T));
}

// The picture as the bytes of a file of the format ("PNG", "BMP").
QByteArray codificaFigura(const QImage& imagem, const char* formato)
{
    // The buffer writes straight into `bytes`, which therefore has to outlive it; both are local
    // and `bytes` is declared first.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!imagem.save(&buffer, formato))
        throw std::runtime_error(std::string("cannot encode a picture as ") + formato);
    return bytes;
}

// Shorthand for the format most of the demo's pictures use; a failure throws just as in
// codificaFigura.
QByteArray emPng(const QImage& imagem) { return codificaFigura(imagem, "PNG"); }

// One label of a screen. telas() fills the fields by position and leaves out those at the end, so
// a new field belongs at the end and needs a default; one put in the middle would silently shift
// the values of existing rows.
struct Rotulo {
    QString texto;
    int esquerdo;   // pixels of the 800 by 600 screen
    int topo;
    int largura;
    int altura;
    // The size of the letters, not of the box; gravaTela stores it unscaled, while the four places
    // above it are converted to twips.
    float tamanho;
    int32_t cor;
    // Stored for transparent labels too, where `estilo` is 0. A row that wants a visible
    // background must set both fields.
    int32_t cor_fundo = 0;
    uint8_t estilo = 0;      // background: 0 transparent, 1 filled
    uint8_t negrito = 0;
    uint8_t centralizado = 2;   // alignment: 0 left, 1 right, 2 centred
    int32_t cor_sombra = 0;
    // Left empty, it stores link flag 0 and no link row. The label "Azul" names the screen
    // "formas" here and gets both.
    QString link = {};      // code of the screen a click on the label leads to
    int16_t efeito = 0;     // the transition it appears with (1 fade, 2 wipe from the left, ...)
    int32_t delay = 0;      // how long that transition lasts, in milliseconds
    // A hint that is not empty sets a flag in the label's row and adds a row of its own with the
    // three fields below.
    QString dica = {};      // the hint shown while the mouse is over the label, "" for none
    uint8_t dicaPosicao = 0; // where: 0 beside the label sized to its text, 1 a balloon below right
    int dicaLargura = 0;    // the balloon's size in pixels (position 1)
    int dicaAltura = 0;
    // Stored in the column `imagem_avancar`. The label "Vermelho" uses 500 together with
    // `indiceFala` 2, and being the second label of its screen it names itself.
    int16_t funcao = 0;     // the function code a click runs (500 speaks a label)
    int32_t indiceFala = 0; // the object that code acts on
};

// The simple display objects of a screen, in pixels of the 800 by 600 screen.
struct Linha {
    // Two end points, unlike the other objects, which have a corner and a size.
    int x1, y1, x2, y2;
    int32_t cor;
    int espessura;
};
struct Retangulo {
    int esquerdo, topo, largura, altura;
    int32_t cor;
    // Kept in pixels when stored; the place and size are the values that turn into twips.
    int espessura;
    uint8_t estilo;   // fill style
};
struct Texto {
    // Used when `arquivo` is empty. With a file name given, this field is not written to the
    // database at all.
    QString texto;    // typed rich text
    int esquerdo, topo, largura, altura;
    int tamanho;
    int32_t cor;
    int32_t cor_fundo;
    // The name of the file is stored as text 1 of the object, where a typed text is text 0. The
    // formatted text screen uses it, together with format code 5.
    QString arquivo = {};     // a document file (Windows name) shown instead of a typed text
    int16_t tipotexto = 1;    // its format code
    int16_t estilofundo = 0;  // 1 paints cor_fundo
    uint8_t borda = 0;
};
struct BotaoMensagem {
    // Title and message end in different tables: the title in the button's own row, the message
    // among the texts under kind 17.
    QString titulo;
    QString mensagem;
    int esquerdo, topo, largura, altura;
    int tamanho;
};

// A picture of the screen, in pixels of the 800 by 600 screen.
struct Figura {
    // The type serves pictures, pictures with effects, animated pictures, films and Flash movies.
    // Which list of the Tela it stands in decides the table and kind code it is stored under.
    QString arquivo;  // Windows name, relative to the player's folder
    int esquerdo, topo, largura, altura;
    // Not stored for animated pictures, whose row has no border column here.
    uint8_t borda;
    // Read for the pictures with effects. There it also makes gravaTela add the game's faces,
    // joker, table and sound.
    bool jogoMemoria = false;   // a picture with effects that opens the memory game
};

// An animation: its frames (Windows names) shown in turn while it runs along its path,
// the path's points in pixels of the 800 by 600 screen.
struct Animacao {
    // The order is the order of showing: the frames are stored as pictures 1, 2, 3 and so on of
    // the animation. One frame is enough, as the ballot shows.
    QStringList quadros;
    // May be empty, which writes no path rows; the ballot's options stay in place this way.
    std::vector<QPoint> caminho;
    int esquerdo, topo, largura, altura;
    // Giving a name is what turns the counting on: it sets the counter flags and stores the name
    // as a text of kind 80. The message below is independent of it and goes under kind 81.
    QString nomeContador = {};     // a vote option: its name ("" for an animation that counts nothing)
    QString mensagemContador = {}; // the message after a vote for it
};

// An object function: a click on the owner (kind code, index) acts on the target (show 1,
// hide 2, none 0) and moves it along the path (the points its centre goes through, in
// pixels of the 800 by 600 screen) in `duracao` seconds.
struct FuncaoDemo {
    // Both pairs are a kind code and a number counted from 1 within that kind on the same screen,
    // in the order of the Tela's list. The pair (3, 3) is the third label; the pair (1, 1) the
    // first picture.
    int tipoobj, indice;
    int16_t funcao;
    int tipoobj_altera, indice_altera;
    float duracao, temporefresh;
    std::vector<QPoint> caminho;
};

// A web browser box: its address, place, and whether it has the navigation strip and the
// address line.
struct Navegador {
    QString endereco;
    int esquerdo, topo, largura, altura;
    // Switches holding 0 or 1, which gravaTela narrows to a byte.
    int botaonavega, editaurl;
};

// A film button: its caption, place and the film window's place, in pixels.
struct BotaoFilme {
    QString titulo;
    QString filme;    // Windows name, relative to the player's folder
    int esquerdo, topo, largura, altura;
    // Position and size of the window, given as left, top, width and height; independent of the
    // button's own place above.
    QRect janela;
};

// A multiple-choice test: its alternatives (A to E), the right letter and the place of its
// alternative text, in pixels; the letter panel stands at its left.
struct TesteDemo {
    // The order gives the letters: the alternatives are stored as texts 1 to 5 and the answer is
    // kept as a letter. In the demo the answer "b" is the second entry, Brasília. Reordering the
    // list means changing the letter as well.
    QStringList alternativas;
    QString resposta;
    int esquerdo, topo, largura, altura;
};

// A fill-in blank: its accepted answer and place.
struct PreenchimentoDemo {
    QString resposta;
    int esquerdo, topo, largura, altura;
};

// A text drag-and-drop pair: the word, where the piece starts and where its gap is, both
// of the same size.
struct ArrastarDemo {
    // Written to both the piece and the gap. The two rows share one number, which is what makes
    // them a pair.
    QString texto;
    int pecaX, pecaY, lacunaX, lacunaY, largura, altura;
};

// A rotating picture: its pictures (Windows names) in click order, the right one's place
// in the list, and where it stands.
struct GiraDemo {
    QStringList figuras;
    // Counted from 1, not from 0, to match the picture positions in the database: with house,
    // flower and star in the list, 2 means the flower.
    int resposta;
    int esquerdo, topo, largura, altura;
};

// A linking pair: the first-side picture and its place, the second-side picture and its
// place, both of one size, in pixels.
struct LigaDemo {
    // The two pictures become rows of two tables under the same number. Their order within the
    // struct decides which one is the listed first side.
    QString figura1;
    int x1, y1;
    QString figura2;
    int x2, y2, largura, altura;
};

// A picture drag-and-drop pair: the source's picture (Windows name) and the places of
// source and target, as large as each other; the target shows its placeholder.
struct ArrastarImagemDemo {
    // Belongs to the source. The pair shares one width and height, so the target's gap fits the
    // picture.
    QString figura;
    int fonteX, fonteY, alvoX, alvoY, largura, altura;
};

// A many-to-one target that counts what it receives, and its pieces: each piece's picture
// ("" for the placeholder) and place.
struct PecaNDemo {
    // An empty name stores picture flag 0 and no picture row, yet the piece still takes its number
    // within the target.
    QString figura;
    int esquerdo, topo, largura, altura;
};
struct AlvoNDemo {
    int esquerdo, topo, largura, altura;
    // The place in this list, counted from 1, becomes the piece's number and also the position of
    // its picture.
    std::vector<PecaNDemo> pecas;
};

// A keyword search box: where it stands; it searches the screens' titles and labels and
// shows its hits in the results window.
struct BuscaDemo {
    int esquerdo, topo, largura, altura;
};

// A screen as data, without touching database or files. The rows in telas() fill it by position,
// so the order of the members is part of their meaning: moving a list would send objects to
// another kind. A list left empty writes no rows.
struct Tela {
    QString codigo;
    QString titulo;
    int32_t cor;
    bool comFundo;
    // Sets the sound flags and the sound row in gravaTela. GeraProjetoDemo empties it on screens
    // that name the MP3 when that file could not be made.
    QString som;      // the screen's sound (Windows name), "" for none
    std::vector<Rotulo> rotulos;
    std::vector<Linha> linhas = {};
    std::vector<Retangulo> retangulos = {};
    std::vector<Texto> textos = {};
    std::vector<BotaoMensagem> mensagens = {};
    std::vector<Figura> figuras = {};
    std::vector<Animacao> animacoes = {};
    std::vector<Figura> figurasEfeito = {};   // pictures with effects
    std::vector<Figura> gifs = {};            // animated pictures
    std::vector<Figura> filmes = {};          // films shown on the screen
    std::vector<Figura> flashes = {};         // Flash movies
    std::vector<Navegador> navegadores = {};  // web browser boxes
    std::vector<FuncaoDemo> funcoes = {};     // object functions
    std::vector<BotaoFilme> botoesFilme = {}; // buttons that open a film window
    std::vector<TesteDemo> testes = {};                 // multiple-choice tests
    std::vector<PreenchimentoDemo> preenchimentos = {}; // fill-in blanks
    std::vector<ArrastarDemo> arrastar = {};            // text drag-and-drop pairs
    std::vector<GiraDemo> giras = {};                   // rotating pictures
    std::vector<GiraDemo> girasEfeito = {};             // rotating pictures with effects
    std::vector<LigaDemo> ligas = {};                   // linking pairs, joined by a click on each
    // The exercise screen sets this to 3 and the next field to 80, after empty braces for the two
    // lists before it. Both stay 0 on the other screens.
    int32_t tentativas_avancar = 0;  // attempts at the exercises before the learner may go on
    int32_t porcentagem_acertos = 0; // the aim: the score in percent the exercises require
    std::vector<ArrastarImagemDemo> arrastarImagens = {}; // picture drag-and-drop pairs
    std::vector<AlvoNDemo> alvosN = {};                 // many-to-one targets with their pieces
    std::vector<BuscaDemo> buscas = {};                 // keyword search boxes
    // Empty is stored as a database null rather than as an empty text.
    QString pastaVotos = {};                            // the ballot folder, "" for no ballot
};

// Builds the whole list anew at each call. GeraProjetoDemo needs it twice, once through telasDemo
// for the codes and once for the rows, so two calls have to give the same screens in the same
// order: nothing here may depend on time or on chance.
std::vector<Tela> telas()
{
    const int32_t branco = bgr(255, 255, 255);
    const int32_t amarelo = bgr(255, 236, 140);
    // Empty braces step over the kinds a screen lacks. On the memory game screen six of them after
    // the labels skip lines, rectangles, texts, messages, pictures and animations to reach the
    // pictures with effects. One brace too many or too few moves the objects to a neighbouring
    // kind, which may still compile where the types agree.
    std::vector<Tela> lista = {
        {QStringLiteral("abertura"), QStringLiteral("Abertura"), bgr(18, 32, 84), true, kSomDemo,
         {
             {QStringLiteral("Bem-vindo ao Lumitrovo"), 100, 70, 600, 70, 30, branco, 0, 0, 1, 2, bgr(0, 0, 0)},
             {QStringLiteral("Uma pequena lição de demonstração"), 100, 160, 600, 40, 16, amarelo},
             {QStringLiteral("Page Down avança, Page Up volta, Alt+F4 encerra"), 100, 540, 600, 30, 11, branco},
         }},
        {QStringLiteral("cores"), QStringLiteral("As cores"), bgr(0, 64, 128), false, {},
         {
             {QStringLiteral("Rótulos com cores"), 100, 60, 600, 60, 26, branco, 0, 0, 1},
             // A click on it says its word aloud.
             {QStringLiteral("Vermelho"), 100, 220, 180, 60, 16, branco, bgr(200, 30, 30), 1, 1, 2, 0, {}, 0, 0, {}, 0,
              0, 0, 500, 2},
             {QStringLiteral("Verde"), 310, 220, 180, 60, 16, branco, bgr(30, 150, 60), 1, 1},
             {QStringLiteral("Azul"), 520, 220, 180, 60, 16, branco, bgr(30, 70, 200), 1, 1, 2, 0,
              QStringLiteral("formas")},
         }},
        {QStringLiteral("formas"), QStringLiteral("Textos, linhas e formas"), bgr(240, 240, 230), false, {},
         {
             {QStringLiteral("Textos, linhas, retângulos e mensagens"), 50, 30, 700, 50, 22, bgr(20, 40, 110), 0, 0, 1},
         },
         {
             {50, 95, 750, 95, bgr(20, 40, 110), 3},
             {50, 480, 750, 480, bgr(150, 120, 60), 1},
         },
         {
             {60, 130, 320, 200, bgr(255, 236, 140), 2, 1},
             {420, 130, 320, 200, bgr(190, 220, 250), 2, 1},
         },
         {
             {QStringLiteral("Um texto digitado no projeto, com a sua própria fonte e cor."), 80, 150, 280, 160, 12,
              bgr(40, 40, 90), bgr(255, 236, 140)},
             {QStringLiteral("As linhas e os retângulos são desenhados pelo visualizador."), 440, 150, 280, 160, 12,
              bgr(20, 40, 110), bgr(190, 220, 250)},
         },
         {
             {QStringLiteral("Clique aqui"), QStringLiteral("Os botões de mensagem mostram um aviso."), 320, 510, 160, 40, 11},
         }},
        {QStringLiteral("figuras"), QStringLiteral("Figuras"), bgr(224, 236, 246), false, kMidiDemo,
         {
             {QStringLiteral("Figuras e uma música MIDI"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
             {QStringLiteral("Uma casa"), 80, 470, 280, 40, 16, bgr(20, 40, 110)},
             {QStringLiteral("Uma estrela sem fundo"), 420, 470, 320, 40, 16, bgr(20, 40, 110)},
             // A click opens the drawing tool over the screen.
             {QStringLiteral("Desenhar sobre a tela"), 560, 545, 220, 36, 12, branco, bgr(20, 40, 110), 1, 1, 2, 0, {},
              0, 0, {}, 0, 0, 0, 319},
         },
         {}, {}, {}, {},
         {
             {kCasaDemo, 80, 150, 280, 300, 1},
             {kEstrelaDemo, 480, 170, 200, 200, 0},
         }},
        {QStringLiteral("efeitos"), QStringLiteral("Rótulos com efeitos"), bgr(40, 24, 64), false, kMp3Demo,
         {
             {QStringLiteral("Rótulos com efeitos"), 100, 40, 600, 50, 24, branco, 0, 0, 1, 2, 0, {}, 1, 800},
             {QStringLiteral("Surge da esquerda"), 100, 150, 600, 60, 20, branco, bgr(200, 30, 30), 1, 1, 2, 0, {}, 2,
              900},
             {QStringLiteral("Surge da direita"), 100, 240, 600, 60, 20, branco, bgr(30, 150, 60), 1, 1, 2, 0, {}, 3,
              900},
             {QStringLiteral("Dissolve-se"), 100, 330, 600, 60, 20, branco, bgr(30, 70, 200), 1, 1, 2, 0, {}, 6, 900},
             {QStringLiteral("Cresce do centro"), 100, 420, 600, 60, 20, bgr(40, 24, 64), amarelo, 1, 1, 2, 0, {}, 7,
              900},
         }},
        {QStringLiteral("animacao"), QStringLiteral("Animação"), bgr(224, 240, 224), false, {},
         {
             {QStringLiteral("Uma animação"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
         },
         {}, {}, {}, {}, {},
         {
             {{kBola1Demo, kBola2Demo, kBola3Demo},
              {{100, 200}, {300, 420}, {500, 200}, {700, 420}},
              100, 200, 80, 80},
         }},
        {QStringLiteral("figura_efeito"), QStringLiteral("Figura com efeitos"), bgr(250, 240, 215), false, {},
         {
             {QStringLiteral("Uma figura com efeitos"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
         },
         {}, {}, {}, {}, {}, {},
         {
             {kFlorDemo, 280, 140, 240, 240, 1},
         }},
        {QStringLiteral("figura_animada"), QStringLiteral("Figura animada"), bgr(230, 230, 250), false, {},
         {
             {QStringLiteral("Uma figura animada (GIF)"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
         },
         {}, {}, {}, {}, {}, {}, {},
         {
             {kGifDemo, 340, 220, 120, 120, 0},
         }},
        {QStringLiteral("filme"), QStringLiteral("Filme"), bgr(16, 16, 16), false, {},
         {
             {QStringLiteral("Um filme na tela"), 100, 30, 600, 50, 24, bgr(255, 255, 255), 0, 0, 1},
         },
         {}, {}, {}, {}, {}, {}, {}, {},
         {
             {kFilmeDemo, 240, 150, 320, 240, 0},
         }},
        {QStringLiteral("botao_filme"), QStringLiteral("Botão de filme"), bgr(36, 52, 72), false, {},
         {
             {QStringLiteral("Um botão que abre o filme numa janela"), 60, 30, 680, 50, 22, bgr(255, 255, 255), 0, 0, 1},
             {QStringLiteral("Clique no botão para ver o filme"), 100, 420, 600, 40, 16, bgr(255, 236, 140)},
         },
         {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
         {
             {QStringLiteral("Ver o filme"), kFilmeDemo, 300, 220, 200, 120, QRect(200, 120, 400, 380)},
         }},
        {QStringLiteral("texto_rico"), QStringLiteral("Texto formatado"), bgr(214, 226, 240), false, {},
         {
             {QStringLiteral("Um texto formatado (RTF) com um link"), 50, 30, 700, 50, 22, bgr(20, 40, 110), 0, 0, 1},
         },
         {}, {},
         {
             {QString(), 100, 110, 600, 300, 12, 0, bgr(255, 255, 255), kTextoRicoDemo, 5, 1, 1},
         }},
        {QStringLiteral("funcoes"), QStringLiteral("Funções de objetos"), bgr(236, 244, 228), false, {},
         {
             {QStringLiteral("Objetos que agem sobre objetos"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
             {QStringLiteral("Clique na estrela: ela percorre um caminho"), 60, 110, 600, 30, 13, bgr(20, 40, 110),
              0, 0, 0, 0},
             {QStringLiteral("Clique aqui e este rótulo some"), 520, 470, 260, 60, 15, branco, bgr(200, 30, 30), 1,
              1},
         },
         {}, {}, {}, {},
         {
             {kEstrelaDemo, 80, 200, 120, 120, 0},
         },
         {}, {}, {}, {}, {}, {},
         {
             // The star travels right, down and back left; the red label hides itself.
             {1, 1, 0, 1, 1, 2.5f, 0.04f, {{420, 220}, {640, 330}, {420, 440}}},
             {3, 3, 2, 3, 3, 0.0f, 0.0f, {}},
         }},
        {QStringLiteral("flash"), QStringLiteral("Filme Flash"), bgr(20, 40, 80), false, {},
         {
             {QStringLiteral("Um filme Flash"), 100, 30, 600, 50, 24, branco, 0, 0, 1},
             {QStringLiteral("Clique na seta do filme para avançar"), 100, 480, 600, 40, 16, amarelo, 0, 0, 1},
         },
         {}, {}, {}, {}, {}, {}, {}, {}, {},
         {
             {kFlashDemo, 200, 110, 400, 300, 0},
         }},
        {QStringLiteral("navegador"), QStringLiteral("Navegador"), bgr(230, 236, 244), false, {},
         {
             {QStringLiteral("Uma página no navegador"), 100, 20, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
         },
         {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
         {
             {kPaginaDemo, 60, 90, 680, 460, 1, 1},
         }},
        {QStringLiteral("dicas"), QStringLiteral("Dicas sob o mouse"), bgr(236, 232, 250), false, {},
         {
             {QStringLiteral("Passe o mouse sobre os rótulos"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
             {QStringLiteral("Uma dica"), 100, 200, 200, 60, 18, branco, bgr(90, 60, 160), 1, 1, 2, 0, {}, 0, 0,
              QStringLiteral("A dica aparece junto do rótulo"), 0},
             {QStringLiteral("Um balão"), 380, 160, 160, 60, 18, branco, bgr(30, 120, 140), 1, 1, 2, 0, {}, 0, 0,
              QStringLiteral("Um balão aponta para o rótulo"), 1, 220, 110},
         }},
        {QStringLiteral("exercicios"), QStringLiteral("Exercícios"), bgr(236, 240, 250), false, {},
         {
             {QStringLiteral("Exercícios"), 100, 20, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
             {QStringLiteral("1. Qual é a capital do Brasil? Clique na letra para trocar."), 60, 85, 680, 30, 13,
              bgr(20, 40, 110), 0, 0, 0, 0},
             {QStringLiteral("2. Complete: o planeta em que vivemos é a"), 60, 205, 400, 30, 13, bgr(20, 40, 110), 0,
              0, 0, 0},
             {QStringLiteral("3. Arraste cada cor para a sua lacuna:"), 60, 285, 680, 30, 13, bgr(20, 40, 110), 0, 0,
              0, 0},
             {QStringLiteral("O céu é"), 60, 340, 150, 36, 13, bgr(20, 40, 110), 0, 0, 0, 0},
             {QStringLiteral("A grama é"), 60, 400, 150, 36, 13, bgr(20, 40, 110), 0, 0, 0, 0},
             {QStringLiteral("4. Clique no quadro até achar a flor:"), 60, 490, 400, 30, 13, bgr(20, 40, 110), 0,
              0, 0, 0},
         },
         {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
         {
             {{QStringLiteral("São Paulo"), QStringLiteral("Brasília"), QStringLiteral("Rio de Janeiro"),
               QStringLiteral("Salvador"), QStringLiteral("Belo Horizonte")},
              QStringLiteral("b"), 110, 125, 400, 44},
         },
         {
             {QStringLiteral("Terra"), 470, 203, 160, 32},
         },
         {
             {QStringLiteral("azul"), 500, 400, 220, 340, 130, 36},
             {QStringLiteral("verde"), 500, 340, 220, 400, 130, 36},
         },
         {
             {{kCasaDemo, kFlorDemo, kEstrelaDemo}, 2, 470, 455, 100, 100},
         },
         {}, {},
         3, 80},
        {QStringLiteral("memoria"), QStringLiteral("Jogo da memória"), bgr(225, 240, 230), false, {},
         {
             {QStringLiteral("Jogo da memória"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
             {QStringLiteral("Clique na carta para jogar"), 100, 430, 600, 36, 16, bgr(20, 40, 110), 0, 0, 0, 0},
         },
         {}, {}, {}, {}, {}, {},
         {
             {kVersoMemoriaDemo, 339, 150, 122, 147, 1, true},
         }},
        {QStringLiteral("girar"), QStringLiteral("Figura que gira"), bgr(228, 240, 236), false, {},
         {
             {QStringLiteral("Uma figura que gira com efeito"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
             {QStringLiteral("Clique na figura até aparecer o quadrado"), 100, 110, 600, 36, 16, bgr(20, 40, 110), 0,
              0, 0},
         },
         {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
         {
             {{kGiraCirculoDemo, kGiraTrianguloDemo, kGiraQuadradoDemo}, 3, 310, 190, 180, 180},
         }},
        [] {
            // A function called on the spot, so that the linking pairs can be set by name instead
            // of counting empty braces up to their place.
            Tela t{QStringLiteral("ligar"), QStringLiteral("Ligar"), bgr(250, 246, 232), false, {},
                   {
                       {QStringLiteral("Ligue as figuras"), 100, 20, 600, 50, 24, bgr(20, 40, 110), 0,
                        0, 1},
                       {QStringLiteral("Clique numa figura e depois no contorno dela."), 100, 75, 600, 30, 13,
                        bgr(20, 40, 110)},
                   }};
            // Shapes stand at the left (x 150) and outlines at the right (x 530), in shuffled
            // rows: the circle at y 130 belongs to the outline at y 430, the triangle at 280 to
            // 130 and the square at 430 to 280. No pair lies on a level, so the answer is not
            // given away.
            t.ligas = {
                {kFormasLigaDemo.at(0), 150, 130, kContornosLigaDemo.at(0), 530, 430, 110, 110},
                {kFormasLigaDemo.at(1), 150, 280, kContornosLigaDemo.at(1), 530, 130, 110, 110},
                {kFormasLigaDemo.at(2), 150, 430, kContornosLigaDemo.at(2), 530, 280, 110, 110},
            };
            return t;
        }(),
        {QStringLiteral("imagens"), QStringLiteral("Arrastar figuras"), bgr(244, 236, 222), false, {},
         {
             {QStringLiteral("Arraste as figuras"), 100, 20, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
             {QStringLiteral("1. Leve a casa até o arquivo:"), 60, 90, 400, 30, 13, bgr(20, 40, 110), 0, 0, 0, 0},
             {QStringLiteral("2. Leve as duas figuras ao arquivo que as conta:"), 60, 320, 600, 30, 13,
              bgr(20, 40, 110), 0, 0, 0, 0},
         },
         {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
         {}, {}, 0, 0,
         {
             {kCasaDemo, 80, 140, 440, 140, 150, 150},
         },
         {
             {440, 370, 150, 150, {{kFlorDemo, 80, 380, 120, 120}, {QString(), 240, 380, 120, 120}}},
         }},
        {QStringLiteral("fim"), QStringLiteral("Fim"), bgr(32, 32, 32), false, {},
         {
             {QStringLiteral("Fim da demonstração"), 100, 220, 600, 70, 28, branco, 0, 0, 1},
             {QStringLiteral("Obrigado por assistir!"), 100, 320, 600, 40, 16, amarelo},
             {QStringLiteral("Procure uma tela (digite e tecle Enter):"), 100, 430, 400, 30, 13, branco},
         }},
    };
    // The last screen searches the lesson: a word typed in its box jumps to the screen.
    lista.back().buscas = {{500, 428, 200, 30}};
    // A ballot before it: a click on a picture counts a vote in the ballot's files, the
    // label below shows the votes report.
    Tela votacao{QStringLiteral("votacao"), QStringLiteral("Votação"), bgr(236, 244, 236), false, {},
                 {
                     {QStringLiteral("Qual figura você prefere?"), 100, 30, 600, 50, 24, bgr(20, 40, 110), 0, 0, 1},
                     {QStringLiteral("Clique numa figura para votar"), 100, 90, 600, 30, 14, bgr(20, 40, 110)},
                     {QStringLiteral("Ver o resultado"), 300, 470, 200, 44, 14, branco, bgr(20, 90, 40), 1, 1, 2, 0, {}, 0,
                      0, {}, 0, 0, 0, 303},
                 }};
    // Each option is an animation of a single frame without a path. The names make them count
    // votes; the first also has a message of its own. Their shared width and spacing of 230 pixels
    // put them in a row.
    votacao.animacoes = {
        {{kCasaDemo}, {}, 80, 180, 180, 200, QStringLiteral("Casa"), QStringLiteral("Voto registrado: Casa")},
        {{kEstrelaDemo}, {}, 310, 180, 180, 200, QStringLiteral("Estrela")},
        {{kFlorDemo}, {}, 540, 180, 180, 200, QStringLiteral("Flor")},
    };
    votacao.pastaVotos = QStringLiteral("votos");
    // Inserted before the last element so that the screen "fim" stays at the end of the lesson.
    // The search box was added to that screen while it could be reached as the last one, and it
    // moves along with it.
    lista.insert(lista.end() - 1, votacao);
    return lista;
}

// Writes the rows that belong to the project as a whole: labels, description, look of the windows,
// users and the order of the screens. `codigos` has to list the screens in showing order.
// `identificacao` sets the two identification switches and chooses which window's look is stored.
void gravaProjeto(db::Database& bd, const QStringList& codigos, bool identificacao)
{
    insere(bd, QStringLiteral("cl_cfg"), {{QStringLiteral("label_empresa"), "Escola de Demonstração"},
                                          {QStringLiteral("label_professor"), "Professor"},
                                          {QStringLiteral("label_aluno"), "Aluno"},
                                          {QStringLiteral("label_materia"), "Matéria"}});
    // Names the demo project as the one to start by itself, under the same code that the
    // description, the parameters and the screen order below are stored with.
    insere(bd, QStringLiteral("autoexecutar"), {{QStringLiteral("autoexecutar"), kProjetoDemo}});
    // The explicit casts and Value::byte give each number the width it is stored with; a bare
    // literal would be an int. The number of screens is taken from `codigos`, so it agrees with
    // the order rows written at the end.
    insere(bd, QStringLiteral("descricao"),
           {{QStringLiteral("codigo"), kProjetoDemo},
            {QStringLiteral("nome"), "Demonstração do Lumitrovo"},
            {QStringLiteral("autor"), "Equipe Lumitrovo"},
            {QStringLiteral("data"), vb::Value::date(vb::DateSerial(2024, 3, 1))},
            {QStringLiteral("assunto"), "O visualizador de apresentações"},
            {QStringLiteral("materia"), "Informática"},
            {QStringLiteral("alvo"), "Professores e alunos"},
            {QStringLiteral("versao"), "1.0"},
            {QStringLiteral("solicitaident"), vb::Value::byte(identificacao ? 1 : 0)},
            {QStringLiteral("grava_teste_detalhe"), vb::Value::byte(identificacao ? 1 : 0)},
            {QStringLiteral("telas_sorteio"), int16_t(0)},
            {QStringLiteral("teste_vest"), vb::Value::byte(0)},
            {QStringLiteral("n_telas"), int32_t(codigos.size())}});

    // The project's own message box: a warm paper colour, a larger centred text and
    // framed buttons.
    const std::vector<std::pair<QString, QString>> estilo = {
        {QStringLiteral("msg_frm_titulo"), QStringLiteral("1")},
        {QStringLiteral("msg_cor_fundo"), QString::number(bgr(250, 240, 215))},
        {QStringLiteral("msg_msg_cor"), QString::number(bgr(40, 40, 90))},
        {QStringLiteral("msg_msg_cor_fundo"), QString::number(bgr(250, 240, 215))},
        {QStringLiteral("msg_msg_transparente"), QStringLiteral("1")},
        {QStringLiteral("msg_msg_fonte"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("msg_msg_tamanho"), QStringLiteral("12")},
        {QStringLiteral("msg_msg_centralizado"), QStringLiteral("1")},
        {QStringLiteral("msg_btn_borda"), QStringLiteral("1")},
        {QStringLiteral("msg_btn_cor_externa"), QString::number(bgr(255, 255, 255))},
        {QStringLiteral("msg_btn_cor_interna"), QString::number(bgr(150, 120, 60))},
        {QStringLiteral("msg_btn_cor_letra"), QString::number(bgr(40, 40, 90))},
        {QStringLiteral("msg_btn_tamanho"), QStringLiteral("10")},
    };
    // The identification window in the same warm look, with its users.
    const std::vector<std::pair<QString, QString>> estiloIdentificacao = {
        {QStringLiteral("cbt_frm_titulo"), QStringLiteral("1")},
        {QStringLiteral("cbt_cor_fundo"), QString::number(bgr(250, 240, 215))},
        {QStringLiteral("cbt_txtit_cor"), QString::number(bgr(40, 40, 90))},
        {QStringLiteral("cbt_txtit_cor_fundo"), QString::number(bgr(250, 240, 215))},
        {QStringLiteral("cbt_txtit_fonte"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("cbt_txtit_negrito"), QStringLiteral("0")},
        {QStringLiteral("cbt_txtit_tamanho"), QStringLiteral("8")},
        {QStringLiteral("cbt_txtit_trans"), QStringLiteral("1")},
        {QStringLiteral("cbt_txtab_cor_fundo"), QString::number(bgr(255, 252, 240))},
        {QStringLiteral("cbt_txtab_fonte"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("cbt_txtab_tamanho"), QStringLiteral("9")},
        {QStringLiteral("cbt_btnok_borda"), QStringLiteral("1")},
        {QStringLiteral("cbt_btnok_cor_ext"), QString::number(bgr(255, 255, 255))},
        {QStringLiteral("cbt_btnok_cor_int"), QString::number(bgr(150, 120, 60))},
        {QStringLiteral("cbt_btnok_cor_char"), QString::number(bgr(40, 40, 90))},
        {QStringLiteral("cbt_btnok_tamanho"), QStringLiteral("10")},
        {QStringLiteral("cbt_btncan_borda"), QStringLiteral("1")},
        {QStringLiteral("cbt_btncan_cor_ext"), QString::number(bgr(255, 255, 255))},
        {QStringLiteral("cbt_btncan_cor_int"), QString::number(bgr(150, 120, 60))},
        {QStringLiteral("cbt_btncan_cor_char"), QString::number(bgr(40, 40, 90))},
        {QStringLiteral("cbt_btncan_tamanho"), QStringLiteral("10")},
    };
    // The grades window at the end of the lesson, in the same look.
    const std::vector<std::pair<QString, QString>> estiloNotas = {
        {QStringLiteral("nota_frm_titulo"), QStringLiteral("1")},
        {QStringLiteral("nota_cor_fundo"), QString::number(bgr(250, 240, 215))},
        {QStringLiteral("nota_txtit_cor"), QString::number(bgr(40, 40, 90))},
        {QStringLiteral("nota_txtit_cor_fundo"), QString::number(bgr(250, 240, 215))},
        {QStringLiteral("nota_txtit_fonte"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("nota_txtit_tamanho"), QStringLiteral("8")},
        {QStringLiteral("nota_txtit_trans"), QStringLiteral("1")},
        {QStringLiteral("nota_txnot_cor"), QString::number(bgr(150, 60, 20))},
        {QStringLiteral("nota_txnot_cor_fundo"), QString::number(bgr(250, 240, 215))},
        {QStringLiteral("nota_txnot_fonte"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("nota_txnot_negrito"), QStringLiteral("1")},
        {QStringLiteral("nota_txnot_tamanho"), QStringLiteral("9")},
        {QStringLiteral("nota_txnot_trans"), QStringLiteral("1")},
        {QStringLiteral("nota_txmsg_cor"), QString::number(bgr(170, 30, 30))},
        {QStringLiteral("nota_txmsg_cor_fundo"), QString::number(bgr(250, 240, 215))},
        {QStringLiteral("nota_txmsg_fonte"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("nota_txmsg_tamanho"), QStringLiteral("8")},
        {QStringLiteral("nota_txmsg_trans"), QStringLiteral("1")},
        {QStringLiteral("nota_txtab_cor_fundo"), QString::number(bgr(255, 252, 240))},
        {QStringLiteral("nota_txtab_fonte"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("nota_txtab_tamanho"), QStringLiteral("9")},
    };
    // Starts from the message box look, which both variants have, and appends the look of the
    // window that applies.
    std::vector<std::pair<QString, QString>> parametros = estilo;
    // With identification the parameters of that window are added, otherwise those of the grades
    // window. The message box look is stored either way.
    if (identificacao) {
        parametros.insert(parametros.end(), estiloIdentificacao.begin(), estiloIdentificacao.end());
    } else {
        parametros.insert(parametros.end(), estiloNotas.begin(), estiloNotas.end());
        // The three buttons share one look, so their parameters are composed: the prefix
        // `nota_btngra` gives `nota_btngra_borda`, `nota_btngra_cor_ext` and so on. Three buttons
        // with five parameters make 15 entries.
        for (const char* botao : {"btngra", "btnok", "btnimp"}) {
            const QString prefixo = QStringLiteral("nota_") + QLatin1String(botao);
            parametros.insert(parametros.end(), {{prefixo + "_borda", QStringLiteral("1")},
                                                 {prefixo + "_cor_ext", QString::number(bgr(255, 255, 255))},
                                                 {prefixo + "_cor_int", QString::number(bgr(150, 120, 60))},
                                                 {prefixo + "_cor_char", QString::number(bgr(40, 40, 90))},
                                                 {prefixo + "_tamanho", QStringLiteral("10")}});
        }
    }
    // The users of the lesson, listed by both user windows.
    for (const auto& [codigo, nome] : {std::pair{"ALU01", "Ana Souza"}, std::pair{"ALU02", "Bruno Lima"},
                                       std::pair{"ALU03", "Carla Dias"}})
        insere(bd, QStringLiteral("aluno"), {{QStringLiteral("codigo"), codigo}, {QStringLiteral("nome"), nome}});
    // One row per parameter, with the value as text whatever its meaning. Colours are written as
    // decimal numbers: bgr(250, 240, 215) is 215 * 65536 + 240 * 256 + 250, stored as "14151930".
    for (const auto& [parametro, valor] : parametros)
        insere(bd, QStringLiteral("objprojeto"), {{QStringLiteral("projeto"), kProjetoDemo},
                                                  {QStringLiteral("parametro"), parametro},
                                                  {QStringLiteral("valor"), valor}});

    // The sequence number starts at 1 and alone carries the order of the lesson, since rows in a
    // table have none.
    for (int i = 0; i < codigos.size(); ++i)
        insere(bd, QStringLiteral("aula_tela"), {{QStringLiteral("codigo_aula"), kProjetoDemo},
                                                 {QStringLiteral("codigo_tela"), codigos.at(i)},
                                                 {QStringLiteral("sequencia"), int32_t(i + 1)}});
}

// Stores one screen. An object gets an entry in the object list, a row in the table of its kind,
// and, where it has them, texts, pictures, sounds or paths in shared tables found by screen, kind
// code and number. Numbers restart at 1 for each kind, but the list position runs on across kinds,
// so the order of the blocks below is the stacking and showing order and must not be changed
// lightly.
void gravaTela(db::Database& bd, const Tela& tela)
{
    // Shorthand for one-byte columns. The cast keeps the low eight bits, so the value must lie
    // from 0 to 255; the kind codes used here go up to 90.
    const auto byte = [](int v) { return vb::Value::byte(static_cast<uint8_t>(v)); };
    // The screen's width and height are stored in pixels, while the objects below use twips. The
    // flags for picture and sound announce the rows written right after and are derived from the
    // same conditions, so that flag and row agree.
    insere(bd, QStringLiteral("tela"), {{QStringLiteral("arquivo_contagem"), tela.pastaVotos.isEmpty()
                                                                              ? vb::Value::null()
                                                                              : vb::Value(tela.pastaVotos)},
                                        {QStringLiteral("consistencia_contagem"), byte(0)},
                                        {QStringLiteral("codigo"), tela.codigo},
                                        {QStringLiteral("titulo"), tela.titulo},
                                        {QStringLiteral("autor"), "Equipe Lumitrovo"},
                                        {QStringLiteral("largura"), int32_t(kLargura)},
                                        {QStringLiteral("altura"), int32_t(kAltura)},
                                        {QStringLiteral("cor"), tela.cor},
                                        {QStringLiteral("tempo_tela"), int32_t(0)},
                                        {QStringLiteral("imagem"), byte(tela.comFundo ? 1 : 0)},
                                        {QStringLiteral("som"), byte(tela.som.isEmpty() ? 0 : 1)},
                                        {QStringLiteral("som_autoexec"), byte(tela.som.isEmpty() ? 0 : 1)},
                                        {QStringLiteral("tela_filha"), byte(0)},
                                        {QStringLiteral("desabilita_sorteio"), byte(0)},
                                        {QStringLiteral("tentativas_avancar"), tela.tentativas_avancar},
                                        {QStringLiteral("porcentagem_acertos"), tela.porcentagem_acertos}});
    // The background belongs to the screen itself, not to an object: it has kind 90 and number 0,
    // and it does not enter the object list.
    if (tela.comFundo)
        insere(bd, QStringLiteral("objimagem"), {{QStringLiteral("tela"), tela.codigo},
                                                 {QStringLiteral("tipoobj"), byte(90)},
                                                 {QStringLiteral("indice"), int32_t(0)},
                                                 {QStringLiteral("posicao"), byte(0)},
                                                 {QStringLiteral("arquivo"), kFundoDemo}});
    // The screen's sound uses the same key as the background, kind 90 and number 0, but in the
    // table of sounds.
    if (!tela.som.isEmpty())
        insere(bd, QStringLiteral("objsom"), {{QStringLiteral("tela"), tela.codigo},
                                              {QStringLiteral("tipoobj"), byte(90)},
                                              {QStringLiteral("indice"), int32_t(0)},
                                              {QStringLiteral("arquivo"), tela.som}});

    // The object list: every object of the screen, in show order.
    int16_t ordem = 0;
    const auto naLista = [&](const char* objeto, int indice) {
        insere(bd, QStringLiteral("posicao"), {{QStringLiteral("tela"), tela.codigo},
                                               {QStringLiteral("objeto"), objeto},
                                               {QStringLiteral("indice"), int16_t(indice)},
                                               {QStringLiteral("posicao"), ++ordem},
                                               {QStringLiteral("exercicio"), byte(0)}});
    };
    // Stores a text in the table shared by the kinds. `posicao` tells several texts of one object
    // apart, such as the alternatives of a test; objects with one text mostly use 0.
    const auto texto = [&](int tipoobj, int indice, int posicao, const QString& t) {
        insere(bd, QStringLiteral("objtexto"), {{QStringLiteral("tela"), tela.codigo},
                                                {QStringLiteral("tipoobj"), byte(tipoobj)},
                                                {QStringLiteral("indice"), int32_t(indice)},
                                                {QStringLiteral("posicao"), byte(posicao)},
                                                {QStringLiteral("Texto"), t}});
    };

    // Shared by the blocks below. It has to be set back to 0 before each kind and raised before
    // use, so that the first object has number 1.
    int indice = 0;
    for (const Rotulo& r : tela.rotulos) {
        ++indice;
        naLista("rotulo", indice);
        // Places are multiplied by 15: a label at x 100 with width 600 is stored as 1500 and 9000.
        // The flags `link` and `rotulo_rotulo` are derived from the same fields that decide about
        // the extra rows below.
        insere(bd, QStringLiteral("rotulos"),
               {{QStringLiteral("tela"), tela.codigo},
                {QStringLiteral("indice"), int32_t(indice)},
                {QStringLiteral("esquerdo"), int32_t(r.esquerdo * kTwips)},
                {QStringLiteral("topo"), int32_t(r.topo * kTwips)},
                {QStringLiteral("largura"), int32_t(r.largura * kTwips)},
                {QStringLiteral("altura"), int32_t(r.altura * kTwips)},
                {QStringLiteral("rotulo"), byte(1)},
                {QStringLiteral("fonte"), "DejaVu Sans"},
                {QStringLiteral("tamanho"), r.tamanho},
                {QStringLiteral("cor"), r.cor},
                {QStringLiteral("cor_fundo"), r.cor_fundo},
                {QStringLiteral("estilo"), byte(r.estilo)},
                {QStringLiteral("Negrito"), byte(r.negrito)},
                {QStringLiteral("centralizado"), byte(r.centralizado)},
                {QStringLiteral("cor_sombra"), r.cor_sombra},
                {QStringLiteral("imagem_visivel"), byte(0)},
                {QStringLiteral("imagem_letra"), byte(0)},
                {QStringLiteral("efeito"), r.efeito},
                {QStringLiteral("delay"), r.delay},
                {QStringLiteral("borda"), byte(0)},
                {QStringLiteral("inicia_invisivel"), byte(0)},
                {QStringLiteral("link"), byte(r.link.isEmpty() ? 0 : 1)},
                {QStringLiteral("rotulo_rotulo"), byte(r.dica.isEmpty() ? 0 : 1)},
                {QStringLiteral("imagem_avancar"), r.funcao},
                {QStringLiteral("indice_speech"), r.indiceFala}});
        // The words of a label are not in its own row but here, under kind 3 and the label's
        // number.
        texto(3, indice, 0, r.texto);
        // The size of the balloon is converted to twips like the other places. For a hint beside
        // the label it is simply 0.
        if (!r.dica.isEmpty())
            insere(bd, QStringLiteral("objrotulomovel"), {{QStringLiteral("tela"), tela.codigo},
                                                          {QStringLiteral("tipoobj"), byte(3)},
                                                          {QStringLiteral("indice"), int32_t(indice)},
                                                          {QStringLiteral("rotulo"), r.dica},
                                                          {QStringLiteral("rotulo_posicao"), r.dicaPosicao},
                                                          {QStringLiteral("rotulo_largura"), int32_t(r.dicaLargura * kTwips)},
                                                          {QStringLiteral("rotulo_altura"), int32_t(r.dicaAltura * kTwips)}});
        // The link row uses the label's kind and number as key and holds the code of the target
        // screen, which has to be the `codigo` of a screen in telas().
        if (!r.link.isEmpty())
            insere(bd, QStringLiteral("objlink"), {{QStringLiteral("tela"), tela.codigo},
                                                   {QStringLiteral("tipoobj"), byte(3)},
                                                   {QStringLiteral("indice"), int32_t(indice)},
                                                   {QStringLiteral("link"), r.link},
                                                   {QStringLiteral("linkretorno"), byte(0)}});
    }

    indice = 0;
    for (const Figura& f : tela.figuras) {
        ++indice;
        naLista("imagem", indice);
        // The row holds place and frame, not the file. Flag `imagem` tells that a picture exists,
        // and the row after it names the file under kind 1, position 0.
        insere(bd, QStringLiteral("imagens"), {{QStringLiteral("tela"), tela.codigo},
                                               {QStringLiteral("indice"), int32_t(indice)},
                                               {QStringLiteral("imagem"), byte(1)},
                                               {QStringLiteral("esquerdo"), int32_t(f.esquerdo * kTwips)},
                                               {QStringLiteral("topo"), int32_t(f.topo * kTwips)},
                                               {QStringLiteral("largura"), int32_t(f.largura * kTwips)},
                                               {QStringLiteral("altura"), int32_t(f.altura * kTwips)},
                                               {QStringLiteral("borda"), byte(f.borda)},
                                               {QStringLiteral("inicia_invisivel"), byte(0)}});
        insere(bd, QStringLiteral("objimagem"), {{QStringLiteral("tela"), tela.codigo},
                                                 {QStringLiteral("tipoobj"), byte(1)},
                                                 {QStringLiteral("indice"), int32_t(indice)},
                                                 {QStringLiteral("posicao"), byte(0)},
                                                 {QStringLiteral("arquivo"), f.arquivo}});
    }

    // Texts are shown over the rectangles behind them: earlier in the list is on top.
    indice = 0;
    for (const Texto& t : tela.textos) {
        ++indice;
        naLista("texto", indice);
        // Decides between the two forms of a text. It sets the two flags, of which exactly one is
        // 1, and chooses the position the content is stored under.
        const bool digitado = t.arquivo.isEmpty();
        insere(bd, QStringLiteral("textos"), {{QStringLiteral("tela"), tela.codigo},
                                              {QStringLiteral("indice"), int32_t(indice)},
                                              {QStringLiteral("tipotexto"), t.tipotexto},
                                              {QStringLiteral("arquivo"), byte(digitado ? 0 : 1)},
                                              {QStringLiteral("Texto"), byte(digitado ? 1 : 0)},
                                              {QStringLiteral("esquerdo"), int32_t(t.esquerdo * kTwips)},
                                              {QStringLiteral("topo"), int32_t(t.topo * kTwips)},
                                              {QStringLiteral("largura"), int32_t(t.largura * kTwips)},
                                              {QStringLiteral("altura"), int32_t(t.altura * kTwips)},
                                              {QStringLiteral("tamanho"), int32_t(t.tamanho)},
                                              {QStringLiteral("barrarolamento"), int16_t(0)},
                                              {QStringLiteral("cor_fundo"), t.cor_fundo},
                                              {QStringLiteral("estilofundo"), t.estilofundo},
                                              {QStringLiteral("borda"), byte(t.borda)},
                                              {QStringLiteral("inicia_invisivel"), byte(0)},
                                              {QStringLiteral("cor"), t.cor},
                                              {QStringLiteral("fonte"), "DejaVu Sans"}});
        // Typed words go to position 0 and the name of a document to position 1 of kind 18. The
        // pair has to match the flags just written.
        if (digitado)
            texto(18, indice, 0, t.texto);
        else
            texto(18, indice, 1, t.arquivo);
    }
    indice = 0;
    for (const BotaoMensagem& m : tela.mensagens) {
        ++indice;
        naLista("mensagem", indice);
        // The button's caption is stored here as its title. `Mensagem` is a flag: the message
        // itself is a text of kind 17, written after the row.
        insere(bd, QStringLiteral("mensagens"), {{QStringLiteral("tela"), tela.codigo},
                                                 {QStringLiteral("indice"), int32_t(indice)},
                                                 {QStringLiteral("tamanho"), int32_t(m.tamanho)},
                                                 {QStringLiteral("titulo"), m.titulo},
                                                 {QStringLiteral("Mensagem"), byte(1)},
                                                 {QStringLiteral("imagem"), byte(0)},
                                                 {QStringLiteral("esquerdo"), int32_t(m.esquerdo * kTwips)},
                                                 {QStringLiteral("topo"), int32_t(m.topo * kTwips)},
                                                 {QStringLiteral("largura"), int32_t(m.largura * kTwips)},
                                                 {QStringLiteral("altura"), int32_t(m.altura * kTwips)},
                                                 {QStringLiteral("fonte"), "DejaVu Sans"},
                                                 {QStringLiteral("inicia_invisivel"), byte(0)}});
        texto(17, indice, 0, m.mensagem);
    }
    // Lines and rectangles come after the texts so that they receive later positions and lie
    // beneath them.
    indice = 0;
    for (const Linha& l : tela.linhas) {
        ++indice;
        naLista("linha", indice);
        // The end points are scaled to twips, the thickness is not: a line from x 50 with
        // thickness 3 is stored as 750 and 3.
        insere(bd, QStringLiteral("linhas"), {{QStringLiteral("tela"), tela.codigo},
                                              {QStringLiteral("indice"), int32_t(indice)},
                                              {QStringLiteral("X1"), int32_t(l.x1 * kTwips)},
                                              {QStringLiteral("Y1"), int32_t(l.y1 * kTwips)},
                                              {QStringLiteral("X2"), int32_t(l.x2 * kTwips)},
                                              {QStringLiteral("Y2"), int32_t(l.y2 * kTwips)},
                                              {QStringLiteral("cor"), l.cor},
                                              {QStringLiteral("espessura"), int32_t(l.espessura)},
                                              {QStringLiteral("estilo"), int16_t(1)}});   // solid
    }
    indice = 0;
    for (const Retangulo& r : tela.retangulos) {
        ++indice;
        naLista("retangulo", indice);
        // Like the lines, the border thickness stays in pixels. The fill style is narrowed to a
        // byte, while a line's style is a 16-bit number.
        insere(bd, QStringLiteral("retangulos"), {{QStringLiteral("tela"), tela.codigo},
                                                  {QStringLiteral("indice"), int32_t(indice)},
                                                  {QStringLiteral("esquerdo"), int32_t(r.esquerdo * kTwips)},
                                                  {QStringLiteral("topo"), int32_t(r.topo * kTwips)},
                                                  {QStringLiteral("largura"), int32_t(r.largura * kTwips)},
                                                  {QStringLiteral("altura"), int32_t(r.altura * kTwips)},
                                                  {QStringLiteral("cor"), r.cor},
                                                  {QStringLiteral("espessura"), int32_t(r.espessura)},
                                                  {QStringLiteral("estilo"), byte(r.estilo)}});
    }

    // The place of an object on screen, in twips, as every object table keeps it.
    const auto lugar = [](Colunas colunas, int esquerdo, int topo, int largura, int altura) {
        // The column list comes in by value, so the four places are added to a copy and the
        // caller's list is unchanged. The linking pairs rely on that when they use one list for
        // two rows. A left edge of 80 is stored as 1200.
        colunas.push_back({QStringLiteral("esquerdo"), int32_t(esquerdo * kTwips)});
        colunas.push_back({QStringLiteral("topo"), int32_t(topo * kTwips)});
        colunas.push_back({QStringLiteral("largura"), int32_t(largura * kTwips)});
        colunas.push_back({QStringLiteral("altura"), int32_t(altura * kTwips)});
        return colunas;
    };
    // Stores a file name in the table of pictures shared by the kinds. The parameter `indice`
    // hides the running number outside, so calls have to pass the number explicitly.
    const auto figura = [&](int tipoobj, int indice, int posicao, const QString& arquivo) {
        insere(bd, QStringLiteral("objimagem"), {{QStringLiteral("tela"), tela.codigo},
                                                 {QStringLiteral("tipoobj"), byte(tipoobj)},
                                                 {QStringLiteral("indice"), int32_t(indice)},
                                                 {QStringLiteral("posicao"), byte(posicao)},
                                                 {QStringLiteral("arquivo"), arquivo}});
    };

    // Animations: frame n is picture position n; the path's points are in twips.
    indice = 0;
    for (const Animacao& a : tela.animacoes) {
        ++indice;
        naLista("animacao", indice);
        // Timing, looping and transparency are the same for all animations of the demo; place,
        // counter flags and content come from the data. The colour that becomes transparent is
        // white. The counter flags announce the texts written next.
        insere(bd, QStringLiteral("animacoes"),
               lugar({{QStringLiteral("tela"), tela.codigo},
                      {QStringLiteral("indice"), int32_t(indice)},
                      {QStringLiteral("tempos_3"), int16_t(0)},
                      {QStringLiteral("imagem"), byte(1)},
                      {QStringLiteral("autoexecutar"), byte(1)},
                      {QStringLiteral("looping"), byte(1)},
                      {QStringLiteral("tempoframe"), 0.2f},
                      {QStringLiteral("temporefresh"), 0.05f},
                      {QStringLiteral("duracao"), 4.0f},   // seconds along the whole path
                      // The ball's corners show the screen: the control is transparent.
                      {QStringLiteral("transparente"), byte(1)},
                      {QStringLiteral("cor_transparente"), bgr(255, 255, 255)},
                      {QStringLiteral("borda"), byte(0)},
                      {QStringLiteral("inicia_invisivel"), byte(0)},
                      {QStringLiteral("ativa_contador"), byte(a.nomeContador.isEmpty() ? 0 : 1)},
                      {QStringLiteral("Nome_contador"), byte(a.nomeContador.isEmpty() ? 0 : 1)},
                      {QStringLiteral("mensagem_contador"), byte(a.mensagemContador.isEmpty() ? 0 : 1)}},
                     a.esquerdo, a.topo, a.largura, a.altura));
        // Name and message of a vote option have their own kind codes, 80 and 81, but use the
        // animation's number. Each is written when it is not empty, in step with its flag.
        if (!a.nomeContador.isEmpty())
            texto(80, indice, 0, a.nomeContador);
        if (!a.mensagemContador.isEmpty())
            texto(81, indice, 0, a.mensagemContador);
        // The frames are stored under kind 14 at positions 1, 2, 3, while the list counts from 0.
        for (int q = 0; q < a.quadros.size(); ++q)
            figura(14, indice, q + 1, a.quadros.at(q));
        // The points keep their order through `cam_indice`, from 1. The second point of the ball,
        // (300, 420), is stored as 4500 and 6300.
        for (size_t k = 0; k < a.caminho.size(); ++k)
            insere(bd, QStringLiteral("animacaminho"), {{QStringLiteral("tela"), tela.codigo},
                                                        {QStringLiteral("indice"), int32_t(indice)},
                                                        {QStringLiteral("cam_indice"), int32_t(k + 1)},
                                                        {QStringLiteral("cam_x"), int32_t(a.caminho[k].x() * kTwips)},
                                                        {QStringLiteral("cam_y"), int32_t(a.caminho[k].y() * kTwips)}});
    }
    indice = 0;
    for (const Figura& f : tela.figurasEfeito) {
        ++indice;
        naLista("imagem_efeito", indice);
        // The effect and its 800 milliseconds are fixed for this kind. `jogomemoria` tells that
        // the game's pictures are stored as well.
        insere(bd, QStringLiteral("imagens_efeitos"),
               lugar({{QStringLiteral("tela"), tela.codigo},
                      {QStringLiteral("indice"), int32_t(indice)},
                      {QStringLiteral("imagem"), byte(1)},
                      {QStringLiteral("jogomemoria"), byte(f.jogoMemoria ? 1 : 0)},
                      {QStringLiteral("borda"), byte(f.borda)},
                      {QStringLiteral("autosize"), byte(0)},
                      {QStringLiteral("inicia_invisivel"), byte(0)},
                      {QStringLiteral("efeito"), int16_t(1)},   // fades in
                      {QStringLiteral("delay"), int32_t(800)}},
                     f.esquerdo, f.topo, f.largura, f.altura));
        // The picture seen on the screen; for the memory game this is the back of a card.
        figura(2, indice, 0, f.arquivo);
        // The game's pictures have kind 70 and the number of the picture that opens the game, so
        // they do not mix with the visible picture of kind 2. The positions 1 to 9 have fixed
        // roles.
        if (f.jogoMemoria) {
            // The game's faces (positions 1 to 7), joker (8), table (9) and pair sound.
            for (int n = 1; n <= 7; ++n)
                figura(70, indice, n, faceMemoriaDemo(n));
            figura(70, indice, 8, kCoringaMemoriaDemo);
            figura(70, indice, 9, kMesaMemoriaDemo);
            // The sound uses the same key as the game's pictures, in the table of sounds. It is
            // the file that also serves as the sound of the opening screen.
            insere(bd, QStringLiteral("objsom"), {{QStringLiteral("tela"), tela.codigo},
                                                  {QStringLiteral("tipoobj"), byte(70)},
                                                  {QStringLiteral("indice"), int32_t(indice)},
                                                  {QStringLiteral("arquivo"), kSomDemo}});
        }
    }
    indice = 0;
    for (const Figura& f : tela.gifs) {
        ++indice;
        naLista("anigif", indice);
        // Starts by itself and repeats. `arquivo` is a flag here; the name of the file goes to the
        // pictures under kind 19.
        insere(bd, QStringLiteral("gifanimado"), lugar({{QStringLiteral("tela"), tela.codigo},
                                                        {QStringLiteral("indice"), int32_t(indice)},
                                                        {QStringLiteral("arquivo"), byte(1)},
                                                        {QStringLiteral("autoexecutar"), byte(1)},
                                                        {QStringLiteral("repetir"), byte(1)},
                                                        {QStringLiteral("inicia_invisivel"), byte(0)}},
                                                       f.esquerdo, f.topo, f.largura, f.altura));
        figura(19, indice, 0, f.arquivo);
    }
    indice = 0;
    for (const Figura& f : tela.filmes) {
        ++indice;
        naLista("filme_tela", indice);
        insere(bd, QStringLiteral("filmes_tela"), lugar({{QStringLiteral("tela"), tela.codigo},
                                                         {QStringLiteral("indice"), int32_t(indice)},
                                                         {QStringLiteral("filme_tela"), byte(1)},
                                                         {QStringLiteral("autoexecutar"), byte(1)},
                                                         {QStringLiteral("repetir"), byte(1)},
                                                         {QStringLiteral("borda"), byte(f.borda)},
                                                         // no frame: an on-screen film reads these three as stored
                                                         {QStringLiteral("espessura_borda_interna"), int16_t(0)},
                                                         {QStringLiteral("estilo_borda_externa"), int16_t(0)},
                                                         {QStringLiteral("espessura_borda_externa"), int16_t(0)},
                                                         {QStringLiteral("inicia_invisivel"), byte(0)}},
                                                        f.esquerdo, f.topo, f.largura, f.altura));
        // Films have a table of their own for file names. Kind 6 is the film on the screen; the
        // button that opens a film window uses kind 5 in the same table, so equal numbers do not
        // collide.
        insere(bd, QStringLiteral("objfilme"), {{QStringLiteral("tela"), tela.codigo},
                                                {QStringLiteral("tipoobj"), byte(6)},
                                                {QStringLiteral("indice"), int32_t(indice)},
                                                {QStringLiteral("arquivo"), f.arquivo}});
    }
    // Object functions, with the paths of their owners.
    for (const FuncaoDemo& f : tela.funcoes) {
        // A function is no object: it gets no place in the list and no number of its own. Its key
        // is the kind and number of its owner, which must be an object of this screen.
        insere(bd, QStringLiteral("objfuncao"), {{QStringLiteral("tela"), tela.codigo},
                                                 {QStringLiteral("tipoobj"), byte(f.tipoobj)},
                                                 {QStringLiteral("indice"), int32_t(f.indice)},
                                                 {QStringLiteral("funcao"), f.funcao},
                                                 {QStringLiteral("tipoobj_altera"), byte(f.tipoobj_altera)},
                                                 {QStringLiteral("indice_altera"), int32_t(f.indice_altera)},
                                                 {QStringLiteral("parar"), byte(0)},
                                                 {QStringLiteral("duracao"), f.duracao},
                                                 {QStringLiteral("temporefresh"), f.temporefresh},
                                                 {QStringLiteral("angulo"), 0.0}});
        // The path is stored under the owner's key as well, not under the target's. For the star
        // the first point (420, 220) becomes 6300 and 3300. A function without a path writes no
        // rows here.
        for (size_t k = 0; k < f.caminho.size(); ++k)
            insere(bd, QStringLiteral("objcaminho"), {{QStringLiteral("tela"), tela.codigo},
                                                      {QStringLiteral("tipoobj"), byte(f.tipoobj)},
                                                      {QStringLiteral("indice"), int32_t(f.indice)},
                                                      {QStringLiteral("cam_indice"), int32_t(k + 1)},
                                                      {QStringLiteral("cam_x"), int32_t(f.caminho[k].x() * kTwips)},
                                                      {QStringLiteral("cam_y"), int32_t(f.caminho[k].y() * kTwips)}});
    }
    indice = 0;
    for (const Figura& f : tela.flashes) {
        ++indice;
        naLista("flash", indice);
        // The movie's file name is kept among the pictures, under kind 21, and not with the films.
        insere(bd, QStringLiteral("flash"), lugar({{QStringLiteral("tela"), tela.codigo},
                                                   {QStringLiteral("indice"), int32_t(indice)},
                                                   {QStringLiteral("arquivo"), byte(1)},
                                                   {QStringLiteral("borda"), byte(f.borda)},
                                                   {QStringLiteral("inicia_invisivel"), byte(0)}},
                                                  f.esquerdo, f.topo, f.largura, f.altura));
        figura(21, indice, 0, f.arquivo);
    }
    indice = 0;
    for (const Navegador& n : tela.navegadores) {
        ++indice;
        naLista("iebrowser", indice);
        // The address stands in the object's own row, so no shared table is needed. The two
        // switches are copied as bytes.
        insere(bd, QStringLiteral("iexplorer"), {{QStringLiteral("tela"), tela.codigo},
                                                 {QStringLiteral("indice"), int32_t(indice)},
                                                 {QStringLiteral("endereco"), n.endereco},
                                                 {QStringLiteral("esquerdo"), int32_t(n.esquerdo * kTwips)},
                                                 {QStringLiteral("topo"), int32_t(n.topo * kTwips)},
                                                 {QStringLiteral("largura"), int32_t(n.largura * kTwips)},
                                                 {QStringLiteral("altura"), int32_t(n.altura * kTwips)},
                                                 {QStringLiteral("botaonavega"), byte(n.botaonavega)},
                                                 {QStringLiteral("editaurl"), byte(n.editaurl)}});
    }
    indice = 0;
    for (const BotaoFilme& b : tela.botoesFilme) {
        ++indice;
        naLista("filme", indice);
        // The row holds two places: the button's in the usual columns and the film window's in the
        // four ending in `f`. The demo's window at left 200, top 120, 400 wide and 380 high is
        // stored as 3000, 1800, 6000 and 5700.
        insere(bd, QStringLiteral("filmes"), lugar({{QStringLiteral("tela"), tela.codigo},
                                                    {QStringLiteral("indice"), int32_t(indice)},
                                                    {QStringLiteral("imagem"), byte(0)},
                                                    {QStringLiteral("Filme"), byte(1)},
                                                    {QStringLiteral("tamanho"), int32_t(14)},
                                                    {QStringLiteral("fonte"), QStringLiteral("DejaVu Sans")},
                                                    {QStringLiteral("titulo"), b.titulo},
                                                    {QStringLiteral("topof"), int32_t(b.janela.top() * kTwips)},
                                                    {QStringLiteral("esquerdaf"), int32_t(b.janela.left() * kTwips)},
                                                    {QStringLiteral("alturaf"), int32_t(b.janela.height() * kTwips)},
                                                    {QStringLiteral("larguraf"), int32_t(b.janela.width() * kTwips)},
                                                    {QStringLiteral("inicia_invisivel"), byte(0)}},
                                                   b.esquerdo, b.topo, b.largura, b.altura));
        // The film of the button, under kind 5; see the on-screen films above for the other code
        // of this table.
        insere(bd, QStringLiteral("objfilme"), {{QStringLiteral("tela"), tela.codigo},
                                                {QStringLiteral("tipoobj"), byte(5)},
                                                {QStringLiteral("indice"), int32_t(indice)},
                                                {QStringLiteral("arquivo"), b.filme}});
    }

    // Exercises: the tests' alternatives are texts 1 to 5 of their index, a blank's
    // accepted answers the texts of its index.
    indice = 0;
    for (const TesteDemo& t : tela.testes) {
        ++indice;
        naLista("teste", indice);
        // The row keeps the right letter and the place of the alternatives. Font, size and colour
        // are the same for the tests of the demo.
        insere(bd, QStringLiteral("testes"), lugar({{QStringLiteral("tela"), tela.codigo},
                                                    {QStringLiteral("indice"), int32_t(indice)},
                                                    {QStringLiteral("resposta"), t.resposta},
                                                    {QStringLiteral("tamanho"), int32_t(14)},
                                                    {QStringLiteral("cor"), bgr(20, 40, 110)},
                                                    {QStringLiteral("fonte"), QStringLiteral("DejaVu Sans")}},
                                                   t.esquerdo, t.topo, t.largura, t.altura));
        // Alternative A is stored at position 1, so the letter "b" in the row stands for position
        // 2 of kind 7.
        for (int p = 0; p < t.alternativas.size(); ++p)
            texto(7, indice, p + 1, t.alternativas.at(p));
    }
    indice = 0;
    for (const PreenchimentoDemo& p : tela.preenchimentos) {
        ++indice;
        naLista("preenchimento", indice);
        // `preenchimento` is 1 and `enunciado` 0. The length limit of 20 and the look are fixed
        // here, so a longer answer in the data would need a larger `maximo`.
        insere(bd, QStringLiteral("preenchimentos"), lugar({{QStringLiteral("tela"), tela.codigo},
                                                            {QStringLiteral("indice"), int32_t(indice)},
                                                            {QStringLiteral("tamanho"), int32_t(13)},
                                                            {QStringLiteral("preenchimento"), byte(1)},
                                                            {QStringLiteral("enunciado"), byte(0)},
                                                            {QStringLiteral("cor"), bgr(0, 0, 0)},
                                                            {QStringLiteral("cor_fundo"), bgr(255, 255, 255)},
                                                            {QStringLiteral("estilo_borda"), int16_t(0)},
                                                            {QStringLiteral("fonte"), QStringLiteral("DejaVu Sans")},
                                                            {QStringLiteral("ignora_branco"), byte(1)},
                                                            {QStringLiteral("maximo"), int32_t(20)},
                                                            {QStringLiteral("caixa"), int32_t(0)},
                                                            {QStringLiteral("transparente"), byte(0)},
                                                            {QStringLiteral("Negrito"), byte(0)},
                                                            {QStringLiteral("italico"), byte(0)}},
                                                           p.esquerdo, p.topo, p.largura, p.altura));
        // The answer starts at position 1, not 0, of kind 4. More accepted answers would go to the
        // positions after it.
        texto(4, indice, 1, p.resposta);
    }
    indice = 0;
    for (const BuscaDemo& b : tela.buscas) {
        ++indice;
        naLista("busca", indice);
        // Title and label search are switched on for the boxes of the demo. Nothing else belongs
        // to a search box, so it has no rows in the shared tables.
        insere(bd, QStringLiteral("buscas"), lugar({{QStringLiteral("tela"), tela.codigo},
                                                    {QStringLiteral("indice"), int32_t(indice)},
                                                    {QStringLiteral("tamanho"), int32_t(14)},
                                                    {QStringLiteral("busca_titulo"), byte(1)},
                                                    {QStringLiteral("busca_rotulos"), byte(1)},
                                                    {QStringLiteral("exibe_navegacao"), byte(1)},
                                                    {QStringLiteral("cor"), bgr(20, 40, 110)},
                                                    {QStringLiteral("cor_fundo"), bgr(255, 255, 255)},
                                                    {QStringLiteral("fonte"), QStringLiteral("DejaVu Sans")}},
                                                   b.esquerdo, b.topo, b.largura, b.altura));
    }
    indice = 0;
    for (const ArrastarDemo& a : tela.arrastar) {
        ++indice;
        naLista("arrastar", indice);
        // The piece at its starting place. Only this half is in the object list; the gap is found
        // through the same number.
        insere(bd, QStringLiteral("arrastar"), lugar({{QStringLiteral("tela"), tela.codigo},
                                                      {QStringLiteral("indice"), int32_t(indice)},
                                                      {QStringLiteral("tamanho"), int32_t(13)},
                                                      {QStringLiteral("cor"), bgr(20, 40, 110)},
                                                      {QStringLiteral("fonte"), QStringLiteral("DejaVu Sans")},
                                                      {QStringLiteral("selecionarclic"), byte(0)},
                                                      {QStringLiteral("Texto"), a.texto}},
                                                     a.pecaX, a.pecaY, a.largura, a.altura));
        // The gap takes the word and the size of the piece and differs in its place and colour. In
        // the demo the pieces stand in the opposite order of their gaps: "azul" starts at y 400
        // and belongs at y 340.
        insere(bd, QStringLiteral("soltar"), lugar({{QStringLiteral("tela"), tela.codigo},
                                                    {QStringLiteral("indice"), int32_t(indice)},
                                                    {QStringLiteral("tamanho"), int32_t(13)},
                                                    {QStringLiteral("som"), byte(0)},
                                                    {QStringLiteral("dica"), byte(0)},
                                                    {QStringLiteral("cor"), bgr(0, 100, 0)},
                                                    {QStringLiteral("fonte"), QStringLiteral("DejaVu Sans")},
                                                    {QStringLiteral("Texto"), a.texto},
                                                    {QStringLiteral("colar_errado"), byte(0)}},
                                                   a.lacunaX, a.lacunaY, a.largura, a.altura));
    }
    indice = 0;
    for (const GiraDemo& g : tela.giras) {
        ++indice;
        naLista("gira", indice);
        // `resposta` refers to the picture positions written below, which start at 1.
        insere(bd, QStringLiteral("giras"), lugar({{QStringLiteral("tela"), tela.codigo},
                                                   {QStringLiteral("indice"), int32_t(indice)},
                                                   {QStringLiteral("resposta"), int32_t(g.resposta)},
                                                   {QStringLiteral("borda"), byte(1)}},
                                                  g.esquerdo, g.topo, g.largura, g.altura));
        // Pictures of kind 12, in click order. The first one in the list gets position 1.
        for (int p = 0; p < g.figuras.size(); ++p)
            figura(12, indice, p + 1, g.figuras.at(p));
    }
    // Rotating pictures with effects: the first picture shows at once, each new one wipes
    // in from the left inside a blue frame.
    indice = 0;
    for (const GiraDemo& g : tela.girasEfeito) {
        ++indice;
        naLista("gira_efeito", indice);
        // Unlike the plain rotating picture, the answer is stored as a byte here. Effect code,
        // delay of 400 milliseconds and frame colours are the same for this kind throughout the
        // demo.
        insere(bd, QStringLiteral("giras_efeitos"),
               lugar({{QStringLiteral("tela"), tela.codigo},
                      {QStringLiteral("indice"), int32_t(indice)},
                      {QStringLiteral("resposta"), byte(g.resposta)},
                      {QStringLiteral("fig1"), byte(1)},
                      {QStringLiteral("borda_central"), int16_t(4)},
                      {QStringLiteral("espessura_borda_externa"), int16_t(4)},
                      {QStringLiteral("efeito"), int16_t(2)},
                      {QStringLiteral("delay"), int32_t(400)},
                      {QStringLiteral("cor_borda_externa1"), bgr(40, 70, 160)},
                      {QStringLiteral("cor_borda_interna1"), bgr(150, 180, 230)},
                      {QStringLiteral("transparente"), byte(0)}},
                     g.esquerdo, g.topo, g.largura, g.altura));
        // The same numbering from 1 as above, but under kind 13, so the pictures of the two
        // rotating kinds stay apart even where their numbers are equal.
        for (int p = 0; p < g.figuras.size(); ++p)
            figura(13, indice, p + 1, g.figuras.at(p));
    }
    // Linking pairs: the first side is listed; the second goes with it. A click on each end
    // draws the line, in dark blue, three pixels wide.
    indice = 0;
    for (const LigaDemo& l : tela.ligas) {
        ++indice;
        naLista("liga1", indice);
        // The columns both sides have in common. The row of the first side takes a copy and adds
        // two more; the second side uses the list as it is.
        const Colunas linha = {{QStringLiteral("tela"), tela.codigo},
                               {QStringLiteral("indice"), int32_t(indice)},
                               {QStringLiteral("som"), byte(0)},
                               {QStringLiteral("imagem"), byte(1)},
                               {QStringLiteral("borda"), byte(1)},
                               {QStringLiteral("cor_linha"), bgr(20, 40, 110)},
                               {QStringLiteral("espessura_linha"), int16_t(3)},
                               {QStringLiteral("estilo_linha"), int16_t(1)}};
        Colunas primeiro = linha;
        primeiro.push_back({QStringLiteral("clicar"), byte(1)});
        primeiro.push_back({QStringLiteral("liga_errado"), byte(0)});
        // The two rows share the number and the size but have separate places. The common number
        // joins them, so one must not be written without the other.
        insere(bd, QStringLiteral("liga1"), lugar(primeiro, l.x1, l.y1, l.largura, l.altura));
        insere(bd, QStringLiteral("liga2"), lugar(linha, l.x2, l.y2, l.largura, l.altura));
        // Separate kind codes, 15 and 16, keep the pictures of the two sides apart under the one
        // number.
        figura(15, indice, 0, l.figura1);
        figura(16, indice, 0, l.figura2);
    }
    // Picture drag-and-drop: the source's picture is picture 0 of its index; the target
    // has none and shows its placeholder.
    indice = 0;
    for (const ArrastarImagemDemo& a : tela.arrastarImagens) {
        ++indice;
        naLista("arrastar_imagem", indice);
        // The source row carries picture flag 1 and the starting place; kind 10 holds its file.
        insere(bd, QStringLiteral("arrastar_imagens"), lugar({{QStringLiteral("tela"), tela.codigo},
                                                              {QStringLiteral("indice"), int32_t(indice)},
                                                              {QStringLiteral("imagem"), byte(1)},
                                                              {QStringLiteral("borda"), byte(0)},
                                                              {QStringLiteral("selecionarclic"), byte(0)},
                                                              {QStringLiteral("transparente"), byte(0)}},
                                                             a.fonteX, a.fonteY, a.largura, a.altura));
        figura(10, indice, 0, a.figura);
        // The target shares number and size with the source. Its picture flag is 0 and no picture
        // row follows, so the two agree.
        insere(bd, QStringLiteral("soltar_imagens"), lugar({{QStringLiteral("tela"), tela.codigo},
                                                            {QStringLiteral("indice"), int32_t(indice)},
                                                            {QStringLiteral("imagem"), byte(0)},
                                                            {QStringLiteral("som"), byte(0)},
                                                            {QStringLiteral("dica"), byte(0)},
                                                            {QStringLiteral("borda"), byte(0)},
                                                            {QStringLiteral("colar_errado"), byte(0)},
                                                            {QStringLiteral("transparente"), byte(0)}},
                                                           a.alvoX, a.alvoY, a.largura, a.altura));
    }
    // Many-to-one targets: the object list names each target; its pieces are numbered
    // within it, their pictures at their numbers.
    indice = 0;
    for (const AlvoNDemo& a : tela.alvosN) {
        ++indice;
        naLista("arrastar_n", indice);
        // `Contador` is 1, which marks the target as one that counts. The row is written once,
        // before its pieces.
        insere(bd, QStringLiteral("soltar_n"), lugar({{QStringLiteral("tela"), tela.codigo},
                                                      {QStringLiteral("indice"), int32_t(indice)},
                                                      {QStringLiteral("imagem"), byte(0)},
                                                      {QStringLiteral("som"), byte(0)},
                                                      {QStringLiteral("dica"), byte(0)},
                                                      {QStringLiteral("borda"), byte(0)},
                                                      {QStringLiteral("colar_errado"), byte(0)},
                                                      {QStringLiteral("Contador"), byte(1)},
                                                      {QStringLiteral("transparente"), byte(0)}},
                                                     a.esquerdo, a.topo, a.largura, a.altura));
        // The piece number restarts for each target. A piece is found by the target's number
        // together with this one.
        int item = 0;
        for (const PecaNDemo& p : a.pecas) {
            ++item;
            // `indice` is the target's number and `indice_obj` the piece's. In the demo the flower
            // is piece 1 of target 1, and the piece without a picture is number 2 with flag 0.
            insere(bd, QStringLiteral("arrastar_n"), lugar({{QStringLiteral("tela"), tela.codigo},
                                                            {QStringLiteral("indice"), int32_t(indice)},
                                                            {QStringLiteral("imagem"), byte(p.figura.isEmpty() ? 0 : 1)},
                                                            {QStringLiteral("indice_obj"), int16_t(item)},
                                                            {QStringLiteral("imagem_soltar"), byte(0)},
                                                            {QStringLiteral("borda"), byte(0)},
                                                            {QStringLiteral("selecionarclic"), byte(0)},
                                                            {QStringLiteral("orfa"), byte(0)},
                                                            {QStringLiteral("transparente"), byte(0)}},
                                                           p.esquerdo, p.topo, p.largura, p.altura));
            // The target's number is the key and the piece's number the position, under kind 23. A
            // piece without a picture leaves its position free, and later pieces keep theirs.
            if (!p.figura.isEmpty())
                figura(23, indice, item, p.figura);
        }
    }
}

} // namespace

namespace {

// The bits of a SWF record, written from the most significant bit of each byte.
class BitsSwf {
public:
    // Appends the lowest `n` bits of the value, the highest of them first. u(5, 4) adds 0, 1, 0,
    // 1. A value too large for `n` bits loses its upper part, so the width has to be worked out
    // beforehand.
    void u(uint32_t valor, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            m_bits.push_back((valor >> i) & 1u);
    }
    // Cuts a signed number to its two's complement in `n` bits: s(-3, 4) writes 1101. The width 32
    // is treated apart because shifting a 32-bit one by 32 places is undefined.
    void s(int32_t valor, int n) { u(static_cast<uint32_t>(valor) & ((n == 32) ? ~0u : ((1u << n) - 1)), n); }
    // Fills the last byte with zero bits and packs groups of eight. The filling changes the stored
    // bits, so this is the last call on an object; bits added later would start on a new byte.
    QByteArray bytes()
    {
        while (m_bits.size() % 8)
            m_bits.push_back(0);
        QByteArray r;
        for (size_t i = 0; i < m_bits.size(); i += 8) {
            int v = 0;
            for (size_t k = 0; k < 8; ++k)
                v = (v << 1) | m_bits[i + k];
            r.append(char(v));
        }
        return r;
    }

private:
    // One element for each bit, holding 0 or 1. Simple rather than compact, which is enough for a
    // few small shapes.
    std::vector<int> m_bits;
};

// The bits a signed field needs to hold every value.
int bitsPara(std::initializer_list<int32_t> valores)
{
    // Starts at one bit and widens until each value lies from -2^(n-1) to 2^(n-1) - 1. For 0 and
    // 8000 the result is 14, because 8000 is below 8192 but not below 4096. The width is kept from
    // one value to the next, so the widest decides.
    int n = 1;
    for (int32_t v : valores)
        while (!(v >= -(1 << (n - 1)) && v < (1 << (n - 1))))
            ++n;
    return n;
}

// Two bytes in little-endian order, as the whole numbers of a SWF file are kept. The cast drops
// what lies above 16 bits.
QByteArray u16(int v)
{
    QByteArray r(2, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(v), r.data());
    return r;
}

// A SWF rectangle: the field width in 5 bits, then both x values before both y values, all with
// that width. For 400 by 300 pixels the limits are 8000 and 6000 twips, the width is 14 and the 5
// + 4 * 14 = 61 bits fill 8 bytes.
QByteArray retanguloSwf(int32_t x0, int32_t x1, int32_t y0, int32_t y1)
{
    BitsSwf b;
    const int n = bitsPara({x0, x1, y0, y1});
    b.u(static_cast<uint32_t>(n), 5);
    for (int32_t v : {x0, x1, y0, y1})
        b.s(v, n);
    return b.bytes();
}

// Puts the header before a tag's data: the code in the upper ten bits and the length in the lower
// six. Tag 9 with 3 bytes gives 9 * 64 + 3 = 579, written 43 02.
QByteArray tagSwf(int codigo, const QByteArray& dados)
{
    if (dados.size() < 63)
        return u16((codigo << 6) | int(dados.size())) + dados;
    // The length value 63 means that the real length follows in 32 bits. That is why data of
    // exactly 63 bytes also has to take this longer form.
    QByteArray tamanho(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(dados.size()), tamanho.data());
    return u16((codigo << 6) | 63) + tamanho + dados;
}

// DefineShape: a closed polygon filled with one colour, in twips.
QByteArray formaSwf(int id, const std::vector<QPoint>& pontos, QColor cor)
{
    // The shape's record needs its bounding box before its edges, so the limits are collected
    // first. The first point starts them off, so `pontos` must hold at least one.
    int32_t x0 = pontos[0].x(), x1 = x0, y0 = pontos[0].y(), y1 = y0;
    for (const QPoint& p : pontos) {
        x0 = std::min(x0, p.x()); x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y()); y1 = std::max(y1, p.y());
    }
    QByteArray d = u16(id) + retanguloSwf(x0, x1, y0, y1);
    // One fill style: its count, type 0 for a plain colour, and the red, green and blue bytes.
    d.append(char(1)).append(char(0)).append(char(cor.red())).append(char(cor.green())).append(char(cor.blue()));
    d.append(char(0)); // no line styles
    BitsSwf b;
    // The number of bits for style numbers: one is enough for the single fill, and with no line
    // styles none are needed.
    b.u(1, 4); // fill style bits
    b.u(0, 4); // line style bits
    // Style change: move to the first point, fill style 1 on the right.
    b.u(0, 1); b.u(0, 1); b.u(0, 1); b.u(1, 1); b.u(0, 1); b.u(1, 1);
    // The move carries its own width in 5 bits and then the point. It is measured from the shape's
    // origin, so the absolute coordinates can be written.
    const int nm = bitsPara({pontos[0].x(), pontos[0].y()});
    b.u(static_cast<uint32_t>(nm), 5);
    b.s(pontos[0].x(), nm);
    b.s(pontos[0].y(), nm);
    // Selects fill style 1, in the single bit announced above.
    b.u(1, 1);
    QPoint atual = pontos[0];
    // The first point is added again at the end, so the last edge leads back to the start and the
    // outline is closed.
    std::vector<QPoint> volta = pontos;
    volta.push_back(pontos[0]);
    // Edges are stored as distances from the point before, hence the running `atual`. The first
    // point was reached by the move, so the loop starts with the second.
    for (size_t i = 1; i < volta.size(); ++i) {
        const int dx = volta[i].x() - atual.x(), dy = volta[i].y() - atual.y();
        // The format keeps the width reduced by two in 4 bits, so it must be from 2 to 17. An edge
        // of 8000 twips needs 14 bits and stores 12. A distance therefore has to stay below 65536
        // twips.
        const int n = std::max(bitsPara({dx, dy}), 2);
        // Bits of a straight edge in general form: an edge, straight, its width, and the flag that
        // both distances follow. Horizontal and vertical edges use this form too, which costs some
        // bits but needs no special cases.
        b.u(1, 1); b.u(1, 1); b.u(static_cast<uint32_t>(n - 2), 4); b.u(1, 1);
        b.s(dx, n);
        b.s(dy, n);
        atual = volta[i];
    }
    b.u(0, 6); // end of shape
    return tagSwf(2, d + b.bytes());
}

// PlaceObject2 of a character at a depth, unmoved.
QByteArray colocaSwf(int id, int profundidade)
{
    // The flag byte 06 announces a character number and a matrix. The matrix is one zero byte: no
    // scaling, no rotation and a shift of zero bits. Higher depths lie on top.
    return tagSwf(26, QByteArray(1, char(0x06)) + u16(profundidade) + u16(id) + QByteArray(1, '\0'));
}

} // namespace

// Builds one SWF action: code 83, the length of the body in 16 bits, then address and target, each
// closed by a zero byte. The address "a" without a target gives 83 03 00 61 00 00. The result has
// no end mark, so several actions can be joined.
QByteArray AcaoGetUrlSwf(const QString& endereco, const QString& alvo)
{
    const QByteArray corpo = endereco.toUtf8() + '\0' + alvo.toUtf8() + '\0';
    return QByteArray(1, char(0x83)) + u16(int(corpo.size())) + corpo;
}

// A movie whose arrow sends a command to the program showing it. By SWF convention an address
// beginning with `FSCommand:` is passed to the host rather than opened; the empty target means the
// command has no argument.
QByteArray EscreveSwf(const QString& comando, int largura, int altura)
{
    return EscreveSwfComAcoes(AcaoGetUrlSwf(QStringLiteral("FSCommand:") + comando, QString()), largura, altura);
}

// Writes a whole movie of one frame: a blue rectangle over the full area and a yellow arrow as a
// button that runs `acoes`. `acoes` is passed without an end mark, as the zero byte that closes
// the list is added here. Character numbers 1 and 2 are the shapes and 3 the button, and they must
// be defined before they are placed.
QByteArray EscreveSwfComAcoes(const QByteArray& acoes, int largura, int altura, int versao)
{
    const int w = largura * 20, h = altura * 20; // twips of the movie: 20 per pixel
    QByteArray tags = tagSwf(9, QByteArray("\x20\x40\x90", 3));
    tags += formaSwf(1, {{0, 0}, {w, 0}, {w, h}, {0, h}}, QColor(0x30, 0x70, 0xC0));
    // A triangle in fractions of the size. For 400 by 300 pixels its corners are (120, 90), (280,
    // 150) and (120, 210), pointing right.
    tags += formaSwf(2, {{w * 3 / 10, h * 3 / 10}, {w * 7 / 10, h / 2}, {w * 3 / 10, h * 7 / 10}},
                     QColor(0xF0, 0xC0, 0x20));
    // DefineButton2: the arrow in its four states; on release, the actions.
    const QByteArray acao = acoes + QByteArray(1, '\0');
    // One button record: the flags 0F for up, over, down and hit area, shape 2, depth 1, then an
    // empty matrix and an empty colour change of one zero byte each. Being the hit area too, the
    // arrow and not the whole picture reacts to a click.
    QByteArray registro = QByteArray(1, char(0x0F)) + u16(2) + u16(1) + QByteArray(2, '\0');
    // A zero byte ends the list of records.
    QByteArray corpo = registro + QByteArray(1, '\0');
    // Size 0 marks the last condition block. The bytes 08 00 stand for the button being released
    // while the mouse is still over it.
    QByteArray condicao = u16(0) + QByteArray("\x08\x00", 2) + acao;
    // The offset is counted from its own field to the condition block: its 2 bytes plus the 8
    // bytes of records make 10. It is derived from the size, so more records would not break it.
    tags += tagSwf(34, u16(3) + QByteArray(1, '\0') + u16(2 + int(corpo.size())) + corpo + condicao);
    // The rectangle lies at depth 1 and the button above it at depth 2. Tag 1 then shows the frame
    // and tag 0 ends the movie.
    tags += colocaSwf(1, 1) + colocaSwf(3, 2) + tagSwf(1, {}) + tagSwf(0, {});
    // Frame area, rate and number of frames come before the tags. The rate is a number with eight
    // fraction bits, so 12 frames a second is 12 * 256.
    QByteArray corpoFilme = retanguloSwf(0, w, 0, h) + u16(12 << 8) + u16(1) + tags;
    QByteArray tamanho(4, '\0');
    // The length covers the whole file: the 8 bytes of signature, version and length itself, plus
    // the body. It can be filled in only once the body is complete.
    qToLittleEndian<quint32>(static_cast<quint32>(8 + corpoFilme.size()), tamanho.data());
    // `FWS` is the signature of an uncompressed movie, so the body follows as it is.
    return QByteArray("FWS", 3) + QByteArray(1, char(versao)) + tamanho + corpoFilme;
}

// Two small pages for the browser screen, the first linking to the second.
static QByteArray paginaDemo(bool primeira)
{
    // The pages refer to each other by the relative names `planetas.html` and `inicio.html`, so
    // the two files have to stand side by side under these names. Nothing is loaded from
    // elsewhere: the sun is drawn by the style sheet.
    const char* const inicio = R"HTML(<!doctype html>
<html lang="pt-BR"><head><meta charset="utf-8"><title>O Sistema Solar</title>
<style>body{font-family:"DejaVu Sans",sans-serif;margin:24px;background:#fdfaf0;color:#203060}
h1{color:#1a3c8c}.sol{width:90px;height:90px;border-radius:50%;background:radial-gradient(#fff6c8,#ffb030);
float:right;margin:0 0 12px 12px}a{color:#b03020}</style></head>
<body><div class="sol"></div><h1>O Sistema Solar</h1>
<p>O Sol é uma estrela. Oito planetas giram em volta dele, cada um na sua órbita.</p>
<p>Esta página está dentro do projeto e abre sem internet.</p>
<p><a id="planetas" href="planetas.html">Conheça os planetas &rarr;</a></p></body></html>
)HTML";
    const char* const planetas = R"HTML(<!doctype html>
<html lang="pt-BR"><head><meta charset="utf-8"><title>Os planetas</title>
<style>body{font-family:"DejaVu Sans",sans-serif;margin:24px;background:#f0f6ff;color:#203060}
li{margin:4px 0}</style></head>
<body><h1>Os planetas</h1><ol><li>Mercúrio</li><li>Vênus</li><li>Terra</li><li>Marte</li>
<li>Júpiter</li><li>Saturno</li><li>Urano</li><li>Netuno</li></ol>
<p><a href="inicio.html">&larr; Voltar</a></p></body></html>
)HTML";
    return QByteArray(primeira ? inicio : planetas);
}

// The codes in lesson order, as gravaProjeto needs them for its order rows and the number of
// screens. Taking them from telas() keeps that list from drifting away from the screens.
QStringList telasDemo()
{
    QStringList codigos;
    for (const Tela& t : telas())
        codigos << t.codigo;
    return codigos;
}

// The text is plain ASCII, with accented letters written as escapes such as \'e1 for á. Font sizes
// count half points, so \fs36 is 18 points. Colour numbers start at 1 after the empty first entry:
// \cf3 is the red and \highlight4 the yellow. The link names the screen by its code, "cores",
// which has to exist in telas().
QByteArray EscreveTextoRico()
{
    // Code page 1252 escapes for the accented letters; the link is a HYPERLINK field whose
    // target is a screen link, shown blue and underlined.
    return QByteArrayLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0"
        "{\\fonttbl{\\f0\\fswiss DejaVu Sans;}{\\f1\\froman DejaVu Serif;}}"
        "{\\colortbl;\\red20\\green40\\blue110;\\red0\\green0\\blue255;\\red200\\green30\\blue30;"
        "\\red255\\green236\\blue140;}"
        "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n"
        "\\pard\\qc\\sa200\\f0\\fs36\\b\\cf1 Um texto formatado\\b0\\par\n"
        "\\pard\\sa120\\f1\\fs26\\cf0 Este texto veio de um documento RTF: tem "
        "\\b negrito\\b0 , \\i it\\'e1lico\\i0 , \\ul sublinhado\\ulnone , "
        "\\cf3 cores\\cf0  e \\highlight4 destaque\\highlight0 .\\par\n"
        "\\pard\\sa120\\li360 \\f0\\fs24\\bullet  Listas e par\\'e1grafos com recuo;\\par\n"
        "\\bullet  letras acentuadas: a\\'e7\\'e3o, cora\\'e7\\'e3o, voc\\'ea.\\par\n"
        "\\pard\\sa120\\f0\\fs26 Um link leva a outra tela da li\\'e7\\'e3o: "
        "{\\field{\\*\\fldinst HYPERLINK \"cores.LTTROVO\"}"
        "{\\fldrslt \\cf2\\ul Ir para a tela das cores\\ulnone\\cf0}}.\\par\n"
        "}\n");
}

// Makes a WAV file of one channel and 16 bits whose pitch slides evenly from `deHz` to `paraHz`.
// The samples are computed first because the header needs their size. GeraProjetoDemo uses it for
// the rising chime and, with the pitches exchanged, for the falling tone.
QByteArray SintetizaTom(double deHz, double paraHz, int duracaoMs, int amostrasPorSegundo)
{
    // Multiplied in 64 bits, since rate times milliseconds can exceed an int. At 44100 samples a
    // second, 700 milliseconds give 30870 samples.
    const int n = static_cast<int>(static_cast<qint64>(amostrasPorSegundo) * duracaoMs / 1000);
    // A fiftieth of the rate, 882 samples at 44100. At least 1, because it is divided by below.
    // Without the ramps the sudden start and end would be heard as clicks.
    const int rampa = std::max(1, amostrasPorSegundo / 50);   // 20 ms fade in and out
    QByteArray dados(n * 2, '\0');
    double fase = 0.0;
    for (int i = 0; i < n; ++i) {
        // Runs from 0 at the first sample to 1 at the last. A single sample would divide by zero,
        // so it takes 0.
        const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        const double frequencia = deHz + (paraHz - deHz) * t;
        // The phase is summed up sample by sample instead of being computed from the time. With a
        // changing frequency this keeps the wave continuous and the pitch at the intended value.
        fase += 2.0 * std::numbers::pi * frequencia / amostrasPorSegundo;
        // Half of full scale, so samples stay within about 16384 and leave room. The ramps below
        // only lower it, the first and last samples being 0.
        double volume = 0.5;
        if (i < rampa)
            volume *= static_cast<double>(i) / rampa;
        else if (n - 1 - i < rampa)
            volume *= static_cast<double>(n - 1 - i) / rampa;
        const auto amostra = static_cast<qint16>(std::lround(32767.0 * volume * std::sin(fase)));
        qToLittleEndian(amostra, dados.data() + 2 * i);
    }

    QByteArray wav;
    const auto u32 = [&wav](quint32 v) { anexaNumero(wav, v, false); };
    const auto u16 = [&wav](quint16 v) { anexaNumero(wav, v, false); };
    wav.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for `WAVE`, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + dados.size());
    wav.append("WAVE");
    wav.append("fmt ");
    // The format chunk has 16 bytes, the length for plain PCM. The order of the fields that follow
    // is fixed.
    u32(16);
    u16(1);   // PCM
    u16(1);   // mono
    u32(amostrasPorSegundo);
    // Bytes per second: one channel of 2 bytes a sample. The next two values, bytes per sample
    // group and bits per sample, must agree with it.
    u32(amostrasPorSegundo * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(dados.size());
    wav.append(dados);
    return wav;
}

// Writes a MIDI file that plays the notes one after another, each for `duracaoMs`, on a piano. The
// track is built first and put after the header, since its length comes before its content. An
// empty list gives a valid track without notes.
QByteArray EscreveMidi(const std::vector<int>& notas, int duracaoMs)
{
    // 480 ticks a quarter note at the default tempo of 500,000 us a quarter: 1 ms = 0.96 tick.
    constexpr int kTicks = 480;
    // Splits a number into groups of 7 bits, the most significant first, so they are added at the
    // front. 336 is 2 * 128 + 80 and becomes 82 50; values below 128 stay one byte.
    const auto quantidade = [](QByteArray& b, quint32 v) {
        // A variable-length quantity: 7 bits a byte, the high bit set on all but the last.
        QByteArray bytes(1, char(v & 0x7F));
        while ((v >>= 7) != 0)
            bytes.prepend(char((v & 0x7F) | 0x80));
        b.append(bytes);
    };
    // Milliseconds to ticks, multiplied before dividing to keep the precision: 350 becomes 336.
    // Lengths below 1 count as 1, because a negative one would turn into a huge unsigned number.
    const quint32 duracao = static_cast<quint32>(std::max(1, duracaoMs)) * kTicks / 500;
    QByteArray trilha;
    // A time distance has to stand before each event, even when it is 0.
    quantidade(trilha, 0);
    trilha.append("\xFF\x51\x03\x07\xA1\x20", 6);   // tempo 500,000 us a quarter
    quantidade(trilha, 0);
    trilha.append("\xC0\x00", 2);                       // channel 1: acoustic grand piano
    for (int nota : notas) {
        // MIDI note numbers have seven bits. A larger number would set the top bit and be read as
        // a new command.
        const char n = char(std::clamp(nota, 0, 127));
        // The distance 0 starts the note right at the end of the one before; the waiting is done
        // before its note off, so the melody has no gaps.
        quantidade(trilha, 0);
        trilha.append(char(0x90)).append(n).append(char(100));   // note on
        quantidade(trilha, duracao);
        trilha.append(char(0x80)).append(n).append(char(64));    // note off
    }
    quantidade(trilha, 0);
    trilha.append("\xFF\x2F\x00", 3);                  // end of track

    QByteArray midi;
    // MIDI numbers are big-endian, unlike those in the WAV writer above.
    const auto u32 = [&midi](quint32 v) { anexaNumero(midi, v, true); };
    const auto u16 = [&midi](quint16 v) { anexaNumero(midi, v, true); };
    midi.append("MThd");
    // The header chunk holds three 16-bit numbers, hence 6 bytes.
    u32(6);
    u16(0);       // format 0
    u16(1);       // one track
    u16(kTicks);
    midi.append("MTrk");
    // The length in bytes of the track, including the closing event. It can be known only now that
    // the track is finished.
    u32(static_cast<quint32>(trilha.size()));
    midi.append(trilha);
    return midi;
}

// Tries ffmpeg and turns to lame if that is missing or fails; the second is not run when the first
// succeeds. Both write 64 kilobits a second. The result false means that no encoder worked, and
// the caller then has to do without the file.
bool CodificaMp3(const QString& wav, const QString& mp3)
{
    QDir().mkpath(QFileInfo(mp3).absolutePath());
    return executa("ffmpeg",
                   {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                    QStringLiteral("-y"), QStringLiteral("-i"), wav, QStringLiteral("-codec:a"),
                    QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("64k"), mp3},
                   mp3)
           || executa("lame", {QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("64"), wav, mp3}, mp3);
}

// Makes a film from ffmpeg's own test picture, 320 by 240 at 15 frames a second, and on request a
// 440 hertz tone. Needs no input files. The result is false when ffmpeg is missing or fails.
bool GeraFilme(const QString& avi, int segundos, bool comSom)
{
    QDir().mkpath(QFileInfo(avi).absolutePath());
    // The order of the arguments matters: options apply to the file named after them. Inputs
    // therefore come first and codecs before the output. `-y` allows overwriting, and `-nostdin`
    // keeps ffmpeg from waiting for a key.
    QStringList argumentos = {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                              QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("testsrc=size=320x240:rate=15:duration=%1").arg(segundos)};
    if (comSom)
        argumentos << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                   << QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(segundos)
                   << QStringLiteral("-codec:a") << QStringLiteral("pcm_s16le");
    // These options belong to the output, which must be the last argument. The sound codec added
    // above also stands after the inputs, so it counts for the output as well.
    argumentos << QStringLiteral("-codec:v") << QStringLiteral("mpeg4") << QStringLiteral("-pix_fmt")
               << QStringLiteral("yuv420p") << avi;
    return executa("ffmpeg", argumentos, avi);
}

// Writes an animated GIF without real compression: each pixel is sent as its own code, which
// decoders accept and which needs no dictionary here. The first frame sets the size. `centesimos`
// is the time each frame stays, in hundredths of a second.
QByteArray EscreveGif(const QList<QRgb>& paleta, const std::vector<QImage>& quadros, int centesimos)
{
    // Codes of 8 bits from a minimum code size of 7: a clear code before every 100 pixels
    // keeps the decoder's table from growing to 9-bit codes, so each code is one byte and
    // each pixel one code.
    constexpr int kCores = 128;
    // With 128 colours the codes 0 to 127 are pixels, 128 empties the decoder's table and 129 ends
    // the picture. They follow from the number of colours and have to change with it.
    constexpr char kLimpa = char(kCores);
    constexpr char kFim = char(kCores + 1);
    // After a clear code the decoder's first free entry is 130, and 100 pixels add 99 entries.
    // That reaches 229, below the 256 at which codes would grow to 9 bits.
    constexpr int kPorLimpeza = 100;
    // More than 128 colours would not fit the table, and without a frame there is no size to take.
    // Both are refused before any byte is written.
    if (paleta.isEmpty() || paleta.size() > kCores || quadros.empty())
        throw std::runtime_error("cannot write a GIF of these colours or frames");
    const QSize tamanho = quadros.front().size();

    QByteArray gif("GIF89a");
    const auto u16 = [&gif](quint16 v) { anexaNumero(gif, v, false); };
    u16(quint16(tamanho.width()));
    u16(quint16(tamanho.height()));
    // The value F6: the table flag, the primaries' depth, and 6 for the size. It must agree with
    // the 128 entries written below.
    gif.append(char(0xF0 | 0x06));   // a global colour table of 2^(6+1) colours, 8 bits a primary
    gif.append('\0');                 // background colour
    gif.append('\0');                 // square pixels
    // The table must have its full length, so places beyond the palette are filled with black.
    // They are not used by the pixels.
    for (int i = 0; i < kCores; ++i) {
        const QRgb cor = i < paleta.size() ? paleta.at(i) : qRgb(0, 0, 0);
        gif.append(char(qRed(cor))).append(char(qGreen(cor))).append(char(qBlue(cor)));
    }
    // Loop for ever.
    gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);

    for (const QImage& quadro : quadros) {
        // Frames of another size are stretched to the first one's. The conversion maps each pixel
        // to an entry of the given palette, so its value is the number to be written as a code.
        const QImage indexada =
            quadro.scaled(tamanho).convertToFormat(QImage::Format_Indexed8, paleta, Qt::ThresholdDither);
        // Graphic control: the frame's delay, no transparency.
        gif.append("\x21\xF9\x04\x04", 4);
        // The delay of this frame. GeraProjetoDemo passes 50, half a second.
        u16(quint16(centesimos));
        // An unused transparent colour and the zero that ends the block. The length 2 is given
        // because the text starts with a zero byte.
        gif.append("\0\0", 2);
        // The image descriptor: the whole picture, no local colour table.
        gif.append(char(0x2C));
        // Left and top of the picture inside the whole, then its size: each frame covers
        // everything and replaces the one before.
        u16(0);
        u16(0);
        u16(quint16(tamanho.width()));
        u16(quint16(tamanho.height()));
        gif.append('\0');
        // The decoder starts with codes one bit longer than this, so 8 bits, exactly a byte.
        gif.append(char(7));   // minimum code size

        QByteArray codigos;
        // Starts at the limit so that the first thing written is a clear code, as the format
        // wants. The counter runs on across rows, not per row.
        int desdeLimpeza = kPorLimpeza;
        for (int y = 0; y < tamanho.height(); ++y) {
            // Rows in a QImage may be padded at the end, so they are fetched one at a time and
            // read for the width alone.
            const uchar* linha = indexada.constScanLine(y);
            for (int x = 0; x < tamanho.width(); ++x) {
                if (desdeLimpeza == kPorLimpeza) {
                    codigos.append(kLimpa);
                    desdeLimpeza = 0;
                }
                // The mask keeps a value from being read as one of the two control codes.
                codigos.append(char(linha[x] & 0x7F));
                ++desdeLimpeza;
            }
        }
        codigos.append(kFim);
        // Codes travel in blocks of up to 255 bytes, each led by its length. A 120 by 120 frame
        // has 14400 pixels, 144 clear codes and the end code: 14545 bytes, or 57 full blocks and
        // one of 10.
        for (qsizetype i = 0; i < codigos.size(); i += 255) {
            const QByteArray bloco = codigos.mid(i, 255);
            gif.append(char(bloco.size())).append(bloco);
        }
        // A block of length 0 ends the picture's data; the decoder then looks for the next frame
        // or the end.
        gif.append('\0');
    }
    // The byte that closes the file after the last frame.
    gif.append(char(0x3B));
    return gif;
}

// Creates the demo in `pasta`, replacing what an earlier run left under the same names. Media come
// first, because whether the MP3 exists decides what is stored for its screen; the database
// follows. Errors are thrown and end the work, leaving the files written so far. Only the film and
// the MP3 may be missing without an error.
void GeraProjetoDemo(const QString& pasta, bool identificacao)
{
    if (!QDir().mkpath(pasta))
        throw std::runtime_error("cannot create the folder " + pasta.toStdString());

    const QString banco = QDir(pasta).filePath(QStringLiteral("trovo.mdb"));
    // The journal goes together with the database: one left from an earlier run belongs to the old
    // file and not to the new one. A file that exists but cannot be deleted stops the run.
    for (const QString& velho : {banco, banco + QStringLiteral("-journal")}) {
        if (QFileInfo::exists(velho) && !QFile::remove(velho))
            throw std::runtime_error("cannot replace " + velho.toStdString());
    }

    // From here on each name constant is turned into a local path for the file, while gravaTela
    // stores the same constant unchanged in the rows.
    gravaArquivo(arquivoLocal(pasta, kFundoDemo), emPng(desenhaFundo()));
    gravaArquivo(arquivoLocal(pasta, kSomDemo), SintetizaTom(523.25, 784.0, 700));
    gravaArquivo(arquivoLocal(pasta, kCasaDemo), emPng(desenhaCasa()));
    gravaArquivo(arquivoLocal(pasta, kEstrelaDemo), emPng(desenhaEstrela()));
    // The order ties the names to the frames: name 1 receives frame 0, the round ball, and so on.
    // telas() lists them in the same order.
    const QString bolas[] = {kBola1Demo, kBola2Demo, kBola3Demo};
    for (int n = 0; n < 3; ++n)
        gravaArquivo(arquivoLocal(pasta, bolas[n]), emPng(desenhaBola(n)));
    gravaArquivo(arquivoLocal(pasta, kFlorDemo), emPng(desenhaFlor()));
    // One number chooses both the shape and the two file names. The linking screen uses the same
    // numbers to pair a shape with its outline.
    for (int forma = 0; forma < 3; ++forma) {
        gravaArquivo(arquivoLocal(pasta, kFormasLigaDemo.at(forma)), emPng(desenhaFormaLiga(forma, true)));
        gravaArquivo(arquivoLocal(pasta, kContornosLigaDemo.at(forma)), emPng(desenhaFormaLiga(forma, false)));
    }
    // The faces count from 1, both in their names and on the cards, and gravaTela stores them at
    // the same positions.
    for (int n = 1; n <= 7; ++n)
        gravaArquivo(arquivoLocal(pasta, faceMemoriaDemo(n)), emPng(desenhaFaceMemoria(n)));
    gravaArquivo(arquivoLocal(pasta, kCoringaMemoriaDemo), emPng(desenhaCoringaMemoria()));
    gravaArquivo(arquivoLocal(pasta, kVersoMemoriaDemo), emPng(desenhaVersoMemoria()));
    gravaArquivo(arquivoLocal(pasta, kMesaMemoriaDemo), emPng(desenhaMesaMemoria()));
    // Circle and square are encoded as BMP and the triangle as PNG, so the rotating picture mixes
    // two formats.
    gravaArquivo(arquivoLocal(pasta, kGiraCirculoDemo), codificaFigura(desenhaFormaGira(0), "BMP"));
    gravaArquivo(arquivoLocal(pasta, kGiraTrianguloDemo), emPng(desenhaFormaGira(1)));
    gravaArquivo(arquivoLocal(pasta, kGiraQuadradoDemo), codificaFigura(desenhaFormaGira(2), "BMP"));
    gravaArquivo(arquivoLocal(pasta, kTextoRicoDemo), EscreveTextoRico());
    // Palette and frames are taken together from one call, as the GIF writer needs the colours the
    // frames were painted with.
    const auto [paleta, piscadas] = desenhaPisca();
    gravaArquivo(arquivoLocal(pasta, kGifDemo), EscreveGif(paleta, piscadas, 50));
    // The film comes from ffmpeg when it is installed; without it the film screen names a
    // file that is not there. Twelve seconds, so that it is still playing when a busy
    // machine shows its screen late.
    const QString filme = arquivoLocal(pasta, kFilmeDemo);
    // Deleted beforehand because GeraFilme leaves the path untouched when ffmpeg is not installed;
    // a film from an earlier run would otherwise remain.
    QFile::remove(filme);
    // The result is not looked at: the film is optional, and its screen is stored either way.
    GeraFilme(filme, 12);
    // The Flash movie: its arrow sends the command that advances to the next screen.
    gravaArquivo(arquivoLocal(pasta, kFlashDemo), EscreveSwf(QStringLiteral("cmd_avançar"), 400, 300));
    gravaArquivo(arquivoLocal(pasta, kPaginaDemo), paginaDemo(true));
    gravaArquivo(arquivoLocal(pasta, kPagina2Demo), paginaDemo(false));
    // A rising arpeggio: C, E, G and the C above.
    gravaArquivo(arquivoLocal(pasta, kMidiDemo), EscreveMidi({60, 64, 67, 72}, 350));

    // The MP3 is the tone falling again, encoded by an installed encoder; without one
    // its screen is silent.
    const QString mp3 = arquivoLocal(pasta, kMp3Demo);
    // The encoder needs a file to read, so the tone is written next to the MP3 under a longer name
    // and removed once the encoding is over, whether it worked or not.
    const QString wavMp3 = mp3 + QStringLiteral(".wav");
    QFile::remove(mp3);
    // The same two pitches as the opening chime in reverse order, so it falls.
    gravaArquivo(wavMp3, SintetizaTom(784.0, 523.25, 700));
    const bool comMp3 = CodificaMp3(wavMp3, mp3);
    QFile::remove(wavMp3);
    std::vector<Tela> lista = telas();
    // Without the file, the name is taken off the screens that use it. gravaTela then stores sound
    // flag 0 and no sound row, instead of naming a file that does not exist.
    if (!comMp3)
        for (Tela& t : lista)
            if (t.som == kMp3Demo)
                t.som.clear();

    auto bd = db::Database::open(banco, db::OpenMode::Create);
    // Tables and rows go in under one transaction that is committed at the end, after the last
    // screen. The schema script has to run first, since the inserts need its tables.
    db::Transaction criacao(*bd);
    bd->executeScript(QString::fromUtf8(schema::projectSql()));
    // The codes come from a second call of telas(). The change above touches sounds alone, so
    // codes and order still agree with `lista`.
    gravaProjeto(*bd, telasDemo(), identificacao);
    for (const Tela& t : lista)
        gravaTela(*bd, t);
    // The commit comes after the last row and before closing; nothing may be written to the
    // project after it.
    criacao.commit();
    bd->close();
}
