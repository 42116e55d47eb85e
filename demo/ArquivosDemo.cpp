#include "GeradorDemo.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

// The files the demo writes byte by byte (sounds, MIDI, animated pictures, Flash movies) or
// has a tool encode (MP3, films).

namespace {


// Runs `programa` (found on the PATH) with `argumentos`, without a shell, and waits for it.
// True when it ran and ended well and `saida` then holds something; otherwise `saida` is
// removed.
bool executa(const char* programa, const QStringList& argumentos, const QString& saida)
{
    const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(programa));
    if (caminho.isEmpty())
        return false;
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.setStandardOutputFile(QProcess::nullDevice());
    processo.start(caminho, argumentos);
    const bool terminou = processo.waitForStarted(10000) && processo.waitForFinished(60000);
    if (!terminou) {
        processo.kill();
        processo.waitForFinished(5000);
    }
    if (terminou && processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0
        && QFileInfo(saida).size() > 0)
        return true;
    QFile::remove(saida);
    return false;
}

// Appends an unsigned number in little-endian (wave files) or big-endian (MIDI files) order.
template <typename T>
void anexaNumero(QByteArray& destino, T valor, bool bigEndian)
{
    char bytes[sizeof(T)];
    if (bigEndian)
        qToBigEndian(valor, bytes);
    else
        qToLittleEndian(valor, bytes);
    destino.append(bytes, sizeof(T));
}


// The bits of a SWF record, written from the most significant bit of each byte.
class BitsSwf {
public:
    void u(uint32_t valor, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            m_bits.push_back((valor >> i) & 1u);
    }
    void s(int32_t valor, int n) { u(static_cast<uint32_t>(valor) & ((n == 32) ? ~0u : ((1u << n) - 1)), n); }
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
    std::vector<int> m_bits;
};

// The bits a signed field needs to hold every value.
int bitsPara(std::initializer_list<int32_t> valores)
{
    int n = 1;
    for (int32_t v : valores)
        while (!(v >= -(1 << (n - 1)) && v < (1 << (n - 1))))
            ++n;
    return n;
}

QByteArray u16(int v)
{
    QByteArray r(2, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(v), r.data());
    return r;
}

QByteArray retanguloSwf(int32_t x0, int32_t x1, int32_t y0, int32_t y1)
{
    BitsSwf b;
    const int n = bitsPara({x0, x1, y0, y1});
    b.u(static_cast<uint32_t>(n), 5);
    for (int32_t v : {x0, x1, y0, y1})
        b.s(v, n);
    return b.bytes();
}

QByteArray tagSwf(int codigo, const QByteArray& dados)
{
    if (dados.size() < 63)
        return u16((codigo << 6) | int(dados.size())) + dados;
    QByteArray tamanho(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(dados.size()), tamanho.data());
    return u16((codigo << 6) | 63) + tamanho + dados;
}

// DefineShape: a closed polygon filled with one colour, in twips.
QByteArray formaSwf(int id, const std::vector<QPoint>& pontos, QColor cor)
{
    int32_t x0 = pontos[0].x(), x1 = x0, y0 = pontos[0].y(), y1 = y0;
    for (const QPoint& p : pontos) {
        x0 = std::min(x0, p.x()); x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y()); y1 = std::max(y1, p.y());
    }
    QByteArray d = u16(id) + retanguloSwf(x0, x1, y0, y1);
    d.append(char(1)).append(char(0)).append(char(cor.red())).append(char(cor.green())).append(char(cor.blue()));
    d.append(char(0)); // no line styles
    BitsSwf b;
    b.u(1, 4); // fill style bits
    b.u(0, 4); // line style bits
    // Style change: move to the first point, fill style 1 on the right.
    b.u(0, 1); b.u(0, 1); b.u(0, 1); b.u(1, 1); b.u(0, 1); b.u(1, 1);
    const int nm = bitsPara({pontos[0].x(), pontos[0].y()});
    b.u(static_cast<uint32_t>(nm), 5);
    b.s(pontos[0].x(), nm);
    b.s(pontos[0].y(), nm);
    b.u(1, 1);
    QPoint atual = pontos[0];
    std::vector<QPoint> volta = pontos;
    volta.push_back(pontos[0]);
    for (size_t i = 1; i < volta.size(); ++i) {
        const int dx = volta[i].x() - atual.x(), dy = volta[i].y() - atual.y();
        const int n = std::max(bitsPara({dx, dy}), 2);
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
    return tagSwf(26, QByteArray(1, char(0x06)) + u16(profundidade) + u16(id) + QByteArray(1, '\0'));
}

} // namespace

QByteArray AcaoGetUrlSwf(const QString& endereco, const QString& alvo)
{
    const QByteArray corpo = endereco.toUtf8() + '\0' + alvo.toUtf8() + '\0';
    return QByteArray(1, char(0x83)) + u16(int(corpo.size())) + corpo;
}

QByteArray EscreveSwf(const QString& comando, int largura, int altura)
{
    return EscreveSwfComAcoes(AcaoGetUrlSwf(QStringLiteral("FSCommand:") + comando, QString()), largura, altura);
}

QByteArray EscreveSwfComAcoes(const QByteArray& acoes, int largura, int altura, int versao)
{
    const int w = largura * 20, h = altura * 20; // twips of the movie: 20 per pixel
    QByteArray tags = tagSwf(9, QByteArray("\x20\x40\x90", 3));
    tags += formaSwf(1, {{0, 0}, {w, 0}, {w, h}, {0, h}}, QColor(0x30, 0x70, 0xC0));
    tags += formaSwf(2, {{w * 3 / 10, h * 3 / 10}, {w * 7 / 10, h / 2}, {w * 3 / 10, h * 7 / 10}},
                     QColor(0xF0, 0xC0, 0x20));
    // DefineButton2: the arrow in its four states; on release, the actions.
    const QByteArray acao = acoes + QByteArray(1, '\0');
    QByteArray registro = QByteArray(1, char(0x0F)) + u16(2) + u16(1) + QByteArray(2, '\0');
    QByteArray corpo = registro + QByteArray(1, '\0');
    QByteArray condicao = u16(0) + QByteArray("\x08\x00", 2) + acao;
    tags += tagSwf(34, u16(3) + QByteArray(1, '\0') + u16(2 + int(corpo.size())) + corpo + condicao);
    tags += colocaSwf(1, 1) + colocaSwf(3, 2) + tagSwf(1, {}) + tagSwf(0, {});
    QByteArray corpoFilme = retanguloSwf(0, w, 0, h) + u16(12 << 8) + u16(1) + tags;
    QByteArray tamanho(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(8 + corpoFilme.size()), tamanho.data());
    return QByteArray("FWS", 3) + QByteArray(1, char(versao)) + tamanho + corpoFilme;
}

QByteArray SintetizaTom(double deHz, double paraHz, int duracaoMs, int amostrasPorSegundo)
{
    const int n = static_cast<int>(static_cast<qint64>(amostrasPorSegundo) * duracaoMs / 1000);
    const int rampa = std::max(1, amostrasPorSegundo / 50);   // 20 ms fade in and out
    QByteArray dados(n * 2, '\0');
    double fase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        const double frequencia = deHz + (paraHz - deHz) * t;
        fase += 2.0 * std::numbers::pi * frequencia / amostrasPorSegundo;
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
    u32(36 + dados.size());
    wav.append("WAVE");
    wav.append("fmt ");
    u32(16);
    u16(1);   // PCM
    u16(1);   // mono
    u32(amostrasPorSegundo);
    u32(amostrasPorSegundo * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(dados.size());
    wav.append(dados);
    return wav;
}

QByteArray EscreveMidi(const std::vector<int>& notas, int duracaoMs)
{
    // 480 ticks a quarter note at the default tempo of 500,000 us a quarter: 1 ms = 0.96 tick.
    constexpr int kTicks = 480;
    const auto quantidade = [](QByteArray& b, quint32 v) {
        // A variable-length quantity: 7 bits a byte, the high bit set on all but the last.
        QByteArray bytes(1, char(v & 0x7F));
        while ((v >>= 7) != 0)
            bytes.prepend(char((v & 0x7F) | 0x80));
        b.append(bytes);
    };
    const quint32 duracao = static_cast<quint32>(std::max(1, duracaoMs)) * kTicks / 500;
    QByteArray trilha;
    quantidade(trilha, 0);
    trilha.append("\xFF\x51\x03\x07\xA1\x20", 6);   // tempo 500,000 us a quarter
    quantidade(trilha, 0);
    trilha.append("\xC0\x00", 2);                       // channel 1: acoustic grand piano
    for (int nota : notas) {
        const char n = char(std::clamp(nota, 0, 127));
        quantidade(trilha, 0);
        trilha.append(char(0x90)).append(n).append(char(100));   // note on
        quantidade(trilha, duracao);
        trilha.append(char(0x80)).append(n).append(char(64));    // note off
    }
    quantidade(trilha, 0);
    trilha.append("\xFF\x2F\x00", 3);                  // end of track

    QByteArray midi;
    const auto u32 = [&midi](quint32 v) { anexaNumero(midi, v, true); };
    const auto u16 = [&midi](quint16 v) { anexaNumero(midi, v, true); };
    midi.append("MThd");
    u32(6);
    u16(0);       // format 0
    u16(1);       // one track
    u16(kTicks);
    midi.append("MTrk");
    u32(static_cast<quint32>(trilha.size()));
    midi.append(trilha);
    return midi;
}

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

bool GeraFilme(const QString& avi, int segundos, bool comSom)
{
    QDir().mkpath(QFileInfo(avi).absolutePath());
    QStringList argumentos = {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                              QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("testsrc=size=320x240:rate=15:duration=%1").arg(segundos)};
    if (comSom)
        argumentos << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                   << QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(segundos)
                   << QStringLiteral("-codec:a") << QStringLiteral("pcm_s16le");
    argumentos << QStringLiteral("-codec:v") << QStringLiteral("mpeg4") << QStringLiteral("-pix_fmt")
               << QStringLiteral("yuv420p") << avi;
    return executa("ffmpeg", argumentos, avi);
}

QByteArray EscreveGif(const QList<QRgb>& paleta, const std::vector<QImage>& quadros, int centesimos)
{
    // Codes of 8 bits from a minimum code size of 7: a clear code before every 100 pixels
    // keeps the decoder's table from growing to 9-bit codes, so each code is one byte and
    // each pixel one code.
    constexpr int kCores = 128;
    constexpr char kLimpa = char(kCores);
    constexpr char kFim = char(kCores + 1);
    constexpr int kPorLimpeza = 100;
    if (paleta.isEmpty() || paleta.size() > kCores || quadros.empty())
        throw std::runtime_error("cannot write a GIF of these colours or frames");
    const QSize tamanho = quadros.front().size();

    QByteArray gif("GIF89a");
    const auto u16 = [&gif](quint16 v) { anexaNumero(gif, v, false); };
    u16(quint16(tamanho.width()));
    u16(quint16(tamanho.height()));
    gif.append(char(0xF0 | 0x06));   // a global colour table of 2^(6+1) colours, 8 bits a primary
    gif.append('\0');                 // background colour
    gif.append('\0');                 // square pixels
    for (int i = 0; i < kCores; ++i) {
        const QRgb cor = i < paleta.size() ? paleta.at(i) : qRgb(0, 0, 0);
        gif.append(char(qRed(cor))).append(char(qGreen(cor))).append(char(qBlue(cor)));
    }
    // Loop for ever.
    gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);

    for (const QImage& quadro : quadros) {
        const QImage indexada =
            quadro.scaled(tamanho).convertToFormat(QImage::Format_Indexed8, paleta, Qt::ThresholdDither);
        // Graphic control: the frame's delay, no transparency.
        gif.append("\x21\xF9\x04\x04", 4);
        u16(quint16(centesimos));
        gif.append("\0\0", 2);
        // The image descriptor: the whole picture, no local colour table.
        gif.append(char(0x2C));
        u16(0);
        u16(0);
        u16(quint16(tamanho.width()));
        u16(quint16(tamanho.height()));
        gif.append('\0');
        gif.append(char(7));   // minimum code size

        QByteArray codigos;
        int desdeLimpeza = kPorLimpeza;
        for (int y = 0; y < tamanho.height(); ++y) {
            const uchar* linha = indexada.constScanLine(y);
            for (int x = 0; x < tamanho.width(); ++x) {
                if (desdeLimpeza == kPorLimpeza) {
                    codigos.append(kLimpa);
                    desdeLimpeza = 0;
                }
                codigos.append(char(linha[x] & 0x7F));
                ++desdeLimpeza;
            }
        }
        codigos.append(kFim);
        for (qsizetype i = 0; i < codigos.size(); i += 255) {
            const QByteArray bloco = codigos.mid(i, 255);
            gif.append(char(bloco.size())).append(bloco);
        }
        gif.append('\0');
    }
    gif.append(char(0x3B));
    return gif;
}
