#pragma once
// What the bytes of a text document weigh against the bound of a text (kBytesTextoMaximos),
// taken as they are read, so that a reader is given no more than it can take at once.
// Letters and markup weigh one each. In an RTF text, the bytes of a picture weigh a 32nd
// (kBytesPorByteDeFigura: they are decoded, not laid out, and the reader charges the
// picture's pixels), and the groups its reader skips (grupoPuladoRtf: a word processor's
// uncompressed metafile beside each photo, embedded fonts and objects, the document's
// properties) weigh nothing and are left out of the bytes kept: a short text with a phone
// photo saved by a word processor takes what its letters and its photo take, not the
// fifty megabytes of its fallback picture.
#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

namespace controls {

class PesoTexto {
public:
    // Keeps bytes while their weight stays within `limite` bytes.
    explicit PesoTexto(qint64 limite);

    // Takes the next `bytes` of the text (`fim`: the last of it), appending to `saida` (when
    // given) those that weigh something. Returns how many of them it went over; the rest (a
    // control word cut at the end of `bytes`) is to be given again before the next bytes.
    // Stops where the weight passes the limit (passou), keeping what fits before it.
    qsizetype toma(QByteArrayView bytes, bool fim, QByteArray* saida);

    bool passou() const { return m_passou; }
    // The weight of the bytes taken, in bytes.
    double peso() const;

private:
    enum class Modo { Indefinido, Simples, Rtf };

    qsizetype tomaRtf(const char* p, qsizetype i, qsizetype n, bool fim, QByteArray* saida);
    // Keeps p[de, ate) at `custo` parts a byte, as much of it as fits; false once it passes.
    bool guarda(const char* p, qsizetype de, qsizetype ate, int custo, QByteArray* saida);

    qint64 m_limite; // in parts of a byte (kBytesPorByteDeFigura to a letter)
    qint64 m_peso = 0;
    bool m_passou = false;
    Modo m_modo = Modo::Indefinido;
    qint64 m_profundidade = 0;
    qint64 m_pulando = -1; // the depth of the group skipped, or -1
    qint64 m_figura = -1; // the depth of the picture's group, or -1
    qint64 m_binario = 0; // bytes of binary data still to go over
    bool m_inicioGrupo = false;
    bool m_asterisco = false;
};

// The weight of the whole of `dados`, in bytes.
double pesoDosBytes(QByteArrayView dados);

// What a reader takes of `dados` within `limite` bytes of weight: its bytes that weigh
// something, up to where their weight passes the limit, and then back to the end of their
// last line where they hold one (so that no character or word is cut in two), `cortado` set.
QByteArray bytesNoPeso(QByteArrayView dados, qint64 limite, bool& cortado);

// A text that passed its bound ends back at the end of its last line, where it holds one.
void voltaAoFimDeLinha(QByteArray& dados);

} // namespace controls
