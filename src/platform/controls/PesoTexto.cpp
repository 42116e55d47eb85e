#include "platform/controls/PesoTexto.h"

#include "platform/controls/LimitesTexto.h"
#include "platform/controls/RtfReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

namespace controls {

namespace {

// Weights in parts of a byte: a letter, and a byte of a picture.
constexpr int kLetra = kBytesPorByteDeFigura;
constexpr int kByteDeFigura = 1;
// A control word cut at the end of the bytes given is taken again with the next ones, up to
// this length (a word of thirty-two letters and its number); a longer run of digits is the
// word's end, as its reader takes no more of them.
constexpr qsizetype kPalavraMaisLonga = 1024;
// The reader's bound of a control word's number.
constexpr qint64 kParametroMaximo = 2000000000;

bool letra(char c) { return std::isalpha(static_cast<unsigned char>(c)); }

// The next brace or backslash from p[i] on, or n: each of the three is looked for with memchr
// and remembered until passed, so that a long run of a picture's digits or of a skipped group
// is gone over at memchr's speed.
class ProximaMarca {
public:
    ProximaMarca(const char* p, qsizetype n) : m_p(p), m_n(n) {}
    qsizetype desde(qsizetype i)
    {
        qsizetype menor = m_n;
        for (int k = 0; k < 3; ++k) {
            if (m_proxima[k] < i) {
                const void* achado = std::memchr(m_p + i, kMarcas[k], size_t(m_n - i));
                m_proxima[k] = achado ? static_cast<const char*>(achado) - m_p : m_n;
            }
            menor = std::min(menor, m_proxima[k]);
        }
        return menor;
    }

private:
    static constexpr char kMarcas[3] = {'{', '}', '\\'};
    const char* m_p;
    qsizetype m_n;
    qsizetype m_proxima[3] = {-1, -1, -1};
};
bool digito(char c) { return std::isdigit(static_cast<unsigned char>(c)); }
bool branco(char c) { return std::isspace(static_cast<unsigned char>(c)); }

// A control word or symbol from its backslash, read as the RTF reader reads it.
struct Palavra {
    qsizetype fim = -1; // past its last byte; -1 when it may go on past the bytes given
    QByteArrayView nome; // empty for a symbol ("\{", "\*", "\'")
    qint64 parametro = 0; // 0 when negative or absent
};

Palavra lePalavra(const char* p, qsizetype i, qsizetype n, bool fim)
{
    Palavra w;
    qsizetype j = i + 1;
    if (j >= n) {
        if (fim)
            w.fim = n;
        return w;
    }
    if (!letra(p[j])) {
        w.fim = j + 1;
        return w;
    }
    const qsizetype inicio = j;
    while (j < n && j - inicio < 32 && letra(p[j]))
        ++j;
    w.nome = QByteArrayView(p + inicio, j - inicio);
    const bool negativo = j < n && p[j] == '-';
    if (negativo)
        ++j;
    const qsizetype numero = j;
    while (j < n && digito(p[j])) {
        if (j - numero < 10)
            w.parametro = w.parametro * 10 + (p[j] - '0');
        ++j;
    }
    w.parametro = negativo ? 0 : std::min(w.parametro, kParametroMaximo);
    if (j < n && p[j] == ' ')
        ++j;
    else if (j >= n && !fim && j - i < kPalavraMaisLonga)
        return w;
    w.fim = j;
    return w;
}

} // namespace

PesoTexto::PesoTexto(qint64 limite)
    : m_limite(std::clamp<qint64>(limite, 0, std::numeric_limits<qint64>::max() / (2 * kLetra)) * kLetra)
{
}

double PesoTexto::peso() const { return double(m_peso) / kLetra; }

bool PesoTexto::guarda(const char* p, qsizetype de, qsizetype ate, int custo, QByteArray* saida)
{
    if (m_passou)
        return false;
    if (ate <= de)
        return true;
    const qsizetype cabem = qsizetype(std::min<qint64>((m_limite - m_peso) / custo, ate - de));
    m_peso += qint64(cabem) * custo;
    if (saida)
        saida->append(p + de, cabem);
    if (cabem < ate - de)
        m_passou = true;
    return !m_passou;
}

qsizetype PesoTexto::toma(QByteArrayView bytes, bool fim, QByteArray* saida)
{
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    if (m_passou)
        return n;
    qsizetype i = 0;
    if (m_modo == Modo::Indefinido) {
        // Blanks before the text's first mark weigh as letters; then its first bytes tell an
        // RTF text from any other (pareceRtf).
        while (i < n && branco(p[i]))
            ++i;
        if (!guarda(p, 0, i, kLetra, saida) || (i == n && !fim))
            return i;
        if (n - i < 5 && !fim)
            return i;
        m_modo = QByteArrayView(p + i, n - i).startsWith("{\\rtf") ? Modo::Rtf : Modo::Simples;
    }
    if (m_modo == Modo::Simples) {
        guarda(p, i, n, kLetra, saida);
        return n;
    }
    return tomaRtf(p, i, n, fim, saida);
}

qsizetype PesoTexto::tomaRtf(const char* p, qsizetype i, qsizetype n, bool fim, QByteArray* saida)
{
    // The bytes from `trecho` to `i` are kept at one weight, once that weight changes or the
    // bytes given end.
    qsizetype trecho = i;
    ProximaMarca marca(p, n);
    const auto fecha = [&](qsizetype ate) {
        const bool cabe = guarda(p, trecho, ate, m_figura >= 0 ? kByteDeFigura : kLetra, saida);
        trecho = ate;
        return cabe;
    };
    while (i < n) {
        if (m_binario > 0) {
            const qsizetype k = qsizetype(std::min<qint64>(m_binario, n - i));
            i += k;
            m_binario -= k;
            if (m_pulando >= 0)
                trecho = i;
            continue;
        }
        const char c = p[i];
        if (m_pulando >= 0) {
            // Within a group skipped only its braces, escapes and binary data count; nothing
            // of it is kept but the brace that closes it.
            if (c == '\\') {
                const Palavra w = lePalavra(p, i, n, fim);
                if (w.fim < 0)
                    return i;
                if (w.nome == "bin")
                    m_binario = w.parametro;
                i = w.fim;
            } else if (c == '{') {
                ++m_profundidade;
                ++i;
            } else if (c == '}' && m_profundidade == m_pulando) {
                m_pulando = -1;
                trecho = i;
                continue;
            } else if (c == '}') {
                --m_profundidade;
                ++i;
            } else {
                i = marca.desde(i);
            }
            trecho = i;
            continue;
        }
        if (c == '{') {
            ++m_profundidade;
            m_inicioGrupo = true;
            m_asterisco = false;
            ++i;
        } else if (c == '}') {
            ++i;
            if (m_figura == m_profundidade) {
                if (!fecha(i))
                    return i;
                m_figura = -1;
            }
            if (m_profundidade > 0)
                --m_profundidade;
        } else if (c == '\\') {
            const Palavra w = lePalavra(p, i, n, fim);
            if (w.fim < 0) {
                fecha(i);
                return i;
            }
            const bool primeira = m_inicioGrupo;
            m_inicioGrupo = false;
            if (w.nome.isEmpty()) {
                if (i + 1 < n && p[i + 1] == '*') {
                    m_asterisco = true;
                    m_inicioGrupo = true; // the destination's name follows
                }
                i = w.fim;
                continue;
            }
            if (w.nome == "bin") {
                i = w.fim;
                m_binario = w.parametro;
            } else if (primeira && grupoPuladoRtf(w.nome, m_asterisco)) {
                i = w.fim;
                if (!fecha(i))
                    return i;
                m_pulando = m_profundidade;
            } else if (primeira && w.nome == "pict" && m_figura < 0) {
                if (!fecha(i))
                    return i;
                m_figura = m_profundidade;
                i = w.fim;
            } else {
                i = w.fim;
            }
            m_asterisco = false;
        } else {
            i = marca.desde(i);
        }
    }
    fecha(i);
    return i;
}

double pesoDosBytes(QByteArrayView dados)
{
    PesoTexto peso(std::numeric_limits<qint64>::max());
    peso.toma(dados, true, nullptr);
    return peso.peso();
}

QByteArray bytesNoPeso(QByteArrayView dados, qint64 limite, bool& cortado)
{
    PesoTexto peso(limite);
    QByteArray guardados;
    peso.toma(dados, true, &guardados);
    cortado = peso.passou();
    if (cortado)
        voltaAoFimDeLinha(guardados);
    return guardados;
}

void voltaAoFimDeLinha(QByteArray& dados)
{
    if (const qsizetype fimDeLinha = dados.lastIndexOf('\n'); fimDeLinha >= 0)
        dados.truncate(fimDeLinha + 1);
}

} // namespace controls
