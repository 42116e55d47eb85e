#pragma once
// Decoded pictures shared by the picture controls. A lesson may show one file in dozens of
// controls, and a small compressed file may decode to hundreds of megabytes: each file is
// decoded once for each size it is shown at, no larger than the control shows it, and
// every control that shows it at that size shares the one decoded picture.
//
// The pictures in use (held by a control) count against a budget of decoded pixels; a
// picture that would pass it is decoded smaller, down to a floor, so that a screen full of
// large pictures still shows all of them. A picture no control holds any longer is let go
// at the next request, so the budget follows what the present screens show.
//
// Decoding smaller does not make every reader do less: a JPEG is decoded at a half, a
// quarter or an eighth of its size, but a PNG (or any other format) inflates each of its
// pixels whatever size is asked, and a small file may declare a huge picture (a complete
// 7,900 x 7,900 PNG of one colour is 182 KB and takes most of a second). The pixels a reader
// is to go through are known from the file's header before it decodes: a picture that would
// pass the bound of one picture is not decoded (it is taken as a file that cannot be read).
// What was read for the pictures decoded before is not counted again: a picture held costs
// its decoded pixels only. A camera's photo of 24 million pixels shows, as a JPEG in any box
// and as a PNG, beside as many others as a screen holds. A PNG shown smaller than it is is
// scaled by its reader row by row in a few megabytes (an interlaced one pass by pass, into
// the smaller picture's sums): a phone's photo of 48 or 64 million pixels saved as PNG is
// read so, when its file holds a photo's bytes and its end (a PNG of zeros declaring as
// many pixels, or one cut short, is refused before it is inflated). So is
// a PNG of a palette or of grey (a background of one colour exported by a drawing program, a
// few kilobytes for 48 million pixels), its colours expanded row by row: of it only its
// end is asked for, since one colour takes a few bytes for thousands of pixels.
#include <QDateTime>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <atomic>
#include <list>
#include <optional>
#include <vector>

namespace controls {

// How a control shows a picture: stretched over the control, at its own size from the
// top-left corner (only the part inside the control shows), or whole in its own
// proportions within the control's size (a picture a text names).
enum class Encaixe { Esticada, Natural, Proporcional };

// The size of the file's picture that `figura` was decoded from: a picture decoded smaller
// than its file's carries it (in its text "original"), any other is its own size.
QSize tamanhoOriginal(const QImage& figura);

// A picture decoded for a control, with the size of the file's picture.
struct FiguraDecodificada {
    QImage figura;     // null when the file cannot be read as a picture
    QSize original;    // the file's picture size; invalid when unknown
};

class CacheFiguras {
public:
    struct Limites {
        qint64 pixelsPorFigura = 4096LL * 4096;   // any one picture
        qint64 orcamentoPixels = 32LL * 1024 * 1024; // all the pictures in use
        qint64 pisoPixels = 256LL * 256;           // what a picture is never cut below
        qint64 lidosPorFigura = 32LL * 1024 * 1024; // the pixels a reader goes through for one picture
        qint64 lidosPorFotoPng = 64LL * 1024 * 1024; // the same for a PNG scaled row by row
        // The pixels the readers go through for the pictures of one screen, decoded together
        // off the window's thread: eight phone photos of 48 million pixels saved as PNG (a
        // PNG cannot be decoded smaller; a memory game of seven such faces with its back and
        // a plain background), under a second on the machine's cores.
        qint64 lidosPorTela = 384LL * 1024 * 1024;
    };

    // One picture asked for: a file for a control of `tamanho` shown as `encaixe`.
    struct Pedido {
        QString arquivo;
        QSize tamanho;
        Encaixe encaixe = Encaixe::Esticada;
    };

    // The player's one cache (the controls reach it without a context).
    static CacheFiguras& instancia();

    // The picture of `arquivo` for a control of `tamanho` pixels (an empty size: the
    // file's own size) shown as `encaixe`. Stretched, it is decoded at no more than the
    // control's size on each side; at its own size, only the part inside the control is
    // decoded. Null when the file cannot be read.
    // With `erro`, a file that cannot be read or is refused is told there, in a sentence for
    // the user that names it, instead of on the console.
    FiguraDecodificada figura(const QString& arquivo, const QSize& tamanho, Encaixe encaixe, QString* erro = nullptr);

    // The pictures of `arquivos`, in their order, as `figura` gives each. Those not held yet
    // are decoded at once on the machine's cores: a screen of many photos (a memory game of
    // seven) waits for the slowest of them, not for their sum.
    std::vector<FiguraDecodificada> figuras(const QStringList& arquivos, const QSize& tamanho, Encaixe encaixe);
    // The pictures of a screen's `pedidos`, in their order, decoded together as above. What
    // their readers go through together stays within lidosPorTela: a picture that would pass
    // it is refused and named (the first asked are decoded first), so a screen of many huge
    // pictures holds the window for a bounded time.
    std::vector<FiguraDecodificada> figuras(const std::vector<Pedido>& pedidos);
    // The same within `podeLer` pixels of reading in place of lidosPorTela; `lidos` (when
    // given) learns what their readers were let go through.
    std::vector<FiguraDecodificada> figuras(const std::vector<Pedido>& pedidos, qint64 podeLer, qint64* lidos);

    // The picture of `bytes` (a picture a text holds, in `formato` as QImageReader names
    // formats), whole in its proportions within `tamanho` pixels, read as a file a text names
    // is within the bounds of one picture, and within what the readers of the text's pictures
    // may still go through (`restaLer`, which it takes what it reads from). Null when it is
    // refused, with `motivo` (when given) saying why, or cannot be read as a picture (`motivo`
    // empty). The cache does not hold it.
    FiguraDecodificada decodificaBytes(const QByteArray& bytes, const QByteArray& formato, const QSize& tamanho,
                                       std::atomic<qint64>& restaLer, QString* motivo = nullptr) const;

    void setLimites(const Limites& limites) { m_limites = limites; }
    const Limites& limites() const { return m_limites; }
    // The pixels and bytes of the decoded pictures held by some control now.
    qint64 pixelsEmUso();
    qint64 bytesEmUso();
    // How many files were decoded since the start (a picture taken from the cache is not).
    qint64 decodificacoes() const { return m_decodificacoes; }
    // How many pictures held in texts were decoded since the start.
    qint64 decodificacoesDeTextos() const { return m_decodificacoesDeTextos; }
    // Lets every picture go.
    void esvazia() { m_entradas.clear(); }

private:
    struct Entrada {
        QString arquivo;
        QDateTime modificado;
        qint64 bytesArquivo = 0;
        QSize pedido;
        Encaixe encaixe = Encaixe::Esticada;
        FiguraDecodificada decodificada;
    };

    // One picture decoded, or the reason its file was refused. It touches nothing the
    // cache holds, so that several are decoded at once.
    struct Decodificacao {
        FiguraDecodificada d;
        QString motivo;
        // Its decoder complained of the file: shown, but perhaps only in part.
        bool comDefeito = false;
        // What its reader said of a file it could not read as a picture.
        std::optional<QImageReader::ImageReaderError> erroLeitor;
    };

    // Drops the pictures that only the cache holds.
    void soltaSemUso();
    // The pixels the budget has left once the pictures no control holds are let go.
    qint64 disponivel();
    const Entrada* guardada(const QString& caminho, const QFileInfo& info, const QSize& pedido, Encaixe encaixe) const;
    // Holds a decoded picture; names a refused file on the console.
    void guarda(const QString& caminho, const QFileInfo& info, const QSize& pedido, Encaixe encaixe,
                const Decodificacao& feita);
    // The picture of the file at `caminho` for a control of `pedido`, decoded within
    // `disponivel` pixels and the bound of one picture's reading.
    // With `restaDaTela`, what the reader goes through is taken from what the screen's
    // pictures may still read, or the picture is refused. With `soLidos`, nothing is decoded:
    // what the reader would go through is put there (left alone when the file is refused
    // before that is known).
    Decodificacao decodifica(const QString& caminho, const QSize& pedido, Encaixe encaixe, qint64 disponivel,
                             std::atomic<qint64>* restaDaTela = nullptr, qint64* soLidos = nullptr) const;
    // The same for the picture `leitor` is pointed at (a file's or a text's bytes).
    Decodificacao decodificaDe(QImageReader& leitor, const QSize& pedido, Encaixe encaixe, qint64 disponivel,
                               std::atomic<qint64>* restaDaTela, qint64* soLidos) const;
    // The size a picture of `original` is decoded at for a control of `pedido`, with
    // `disponivel` pixels left in the budget.
    QSize tamanhoDecodificado(const QSize& original, const QSize& pedido, qint64 disponivel) const;

    Limites m_limites;
    std::list<Entrada> m_entradas;
    qint64 m_decodificacoes = 0;
    mutable std::atomic<qint64> m_decodificacoesDeTextos{0};
};

// What a control remembers of a picture it read through the cache, so that it can take the
// picture again when it grows.
struct FiguraLida {
    QString arquivo;   // "" when the control's picture was not read from a file
    QSize original;
    Encaixe encaixe = Encaixe::Esticada;

    // Reads `arquivo` for a control of `tamanho` (empty: the file's own size); the picture
    // is null, and what was remembered stays, when it cannot be read.
    QImage le(const QString& arquivo, const QSize& tamanho, Encaixe encaixe);
    // The same for a picture the cache decoded already (`d`).
    QImage toma(const QString& arquivo, Encaixe encaixe, const FiguraDecodificada& d);
    // The picture again for the control's new size or way of showing, when the one it
    // holds (`atual`) was read for another way of showing or shows less of the file than
    // that size could; a null picture when nothing needs reading.
    QImage relePara(const QSize& tamanho, Encaixe encaixe, const QImage& atual);
};

} // namespace controls
