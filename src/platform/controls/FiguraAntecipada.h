#pragma once
// A picture file decoded ahead of its use, on the player's worker (platform/fios). The
// start-up knows the first screen's background picture before its window is shown, and
// decoding a screen-sized picture takes the GUI thread some fifteen milliseconds; decoded
// beside the showing of the backdrop and the window, it is ready when the screen loads. Only a guess: the one who
// reads a picture asks for it by its file, and gets it decoded now when it is another file
// or the file changed since. The last picture read is kept while its file is unchanged: a
// screen with the background of the one before gets that very picture, not decoded again.
// A PNG background larger than a picture may be (a plain 8,000 x 6,000 PNG of a few
// kilobytes, a camera's photo saved as PNG) is read in the part the display can show, row
// by row.
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <chrono>
#include <future>
#include <optional>

namespace controls {

class FiguraAntecipada {
public:
    // The player's one slot (the window reads its background without a context).
    static FiguraAntecipada& instancia();

    // Starts decoding `arquivo` as QImage(arquivo, formato) would (an empty format: found
    // from the file); a picture asked for before and not read yet is dropped.
    void antecipa(const QString& arquivo, const QByteArray& formato = {});

    // The picture of `arquivo` as QImage(arquivo, formato) reads it (null when it cannot be
    // read): the one decoded ahead when it was asked for that same file and format and the
    // file has not changed since (waiting for the decoding's end), else the one read last
    // on the same terms, otherwise read now. Either way no guess is pending afterwards.
    QImage le(const QString& arquivo, const QByteArray& formato = {});

    // A picture decoded, or why its file could not be shown (for the console).
    struct Decodificada {
        QImage figura;
        QString motivo;
    };

    // The file being decoded ahead and not read yet; "" when none.
    QString pendente() const { return m_pedido ? m_pedido->carimbo.arquivo : QString(); }
    // Whether that file's decoding has ended.
    bool decodificada() const
    {
        return m_pedido && m_pedido->figura.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

private:
    // A file as it was when its picture was asked for: a picture stands for it while the
    // file keeps its time and size.
    struct Carimbo {
        QString arquivo;
        QByteArray formato;
        QDateTime modificado;
        qint64 bytes = -1;
        bool operator==(const Carimbo&) const = default;
    };
    static Carimbo carimbo(const QString& arquivo, const QByteArray& formato);

    struct Pedido {
        Carimbo carimbo;
        std::future<Decodificada> figura;
    };
    struct Lida {
        Carimbo carimbo;
        QImage figura;
    };
    std::optional<Pedido> m_pedido;
    std::optional<Lida> m_lida;
};

} // namespace controls
