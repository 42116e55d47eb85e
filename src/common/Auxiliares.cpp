/*
 * Answers small questions about stored paths, 1-based arrays, texts and colours. The functions
 * keep no state of their own: the chosen colour lives in a struct that the caller passes in, and
 * ExtensaoNumerica and CorHex may change the caller's variable. Both existence checks turn the
 * stored path into a local one through the same helper, and the "R,G,B" text is cut out of the
 * digits that CorHex makes.
 */
#include "Auxiliares.h"
#include "platform/paths/SafeRead.h"

#include "platform/vb/Conversions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void GravaCorEscolhida(CorEscolhida& estado, const vb::Value& cor) { estado.nCorEscolhida = cor.toLong(); }

vb::Value LeCorEscolhida(const CorEscolhida& estado) { return vb::Value(estado.nCorEscolhida); }

QString PastaDoCaminho(const vb::Value& caminho)
{
    const QString path = caminho.toString();
    // The search runs from the end, so the last separator decides. A ":" met first means that the
    // name follows the drive directly, as in "C:name".
    for (qsizetype p = path.size() - 1; p >= 0; --p) {
        const QChar c = path.at(p);
        if (c == QLatin1Char(':'))
            return path.left(p + 1) + QLatin1Char('\\');
        if (c == QLatin1Char('\\')) {
            // The backslash of a drive's root stays; any other is dropped. "\name" lies in
            // the root folder of the current drive.
            if (p == 0 || path.at(p - 1) == QLatin1Char(':'))
                return path.left(p + 1);
            return path.left(p);
        }
    }
    return QString();
}

QString VirgulaParaPonto(const QString& texto)
{
    const qsizetype comma = texto.indexOf(QLatin1Char(','));
    if (comma < 0)
        return texto;
    // In "12," the comma is at 2, the last position, so the text is cut there and no dot is left
    // hanging.
    if (comma < texto.size() - 1) {
        QString result = texto;
        result[comma] = QLatin1Char('.');
        return result;
    }
    return texto.left(comma);
}

bool RetangulosSobrepostos(double esquerdo1, double topo1, double altura1, double largura1,
                           double esquerdo2, double topo2, double altura2, double largura2)
{
    // Two spans meet when each starts no later than the other ends. Lefts 0 and 10 with widths of
    // 10 meet, since 10 <= 0 + 10.
    return esquerdo1 <= esquerdo2 + largura2 && esquerdo2 <= esquerdo1 + largura1
        && topo1 <= topo2 + altura2 && topo2 <= topo1 + altura1;
}

vb::Value IndiceNoVetor(const Vetor& vetor, const vb::Value& valor)
{
    // An array of size 0 or 1 has nothing to search, and the answer is -1.
    for (size_t i = 1; i < vetor.size(); ++i) {
        if (vetor[i].vbEquals(valor))
            return vb::Value(static_cast<int32_t>(i));
    }
    return vb::Value(int16_t(-1));
}

vb::Value IndiceNoVetor(const std::optional<Vetor>& vetor, const vb::Value& valor)
{
    return vetor ? IndiceNoVetor(*vetor, valor) : vb::Value(int16_t(-1));
}

bool VetorVazio(const Vetor& vetor)
{
    for (size_t i = 1; i < vetor.size(); ++i) {
        const vb::Value& v = vetor[i];
        const bool vazio = v.isEmpty() || v.isNull() || (v.isString() && v.stringRef().isEmpty());
        if (!vazio)
            return false;
    }
    return true;
}

bool VetorVazio(const std::optional<Vetor>& vetor) { return vetor ? VetorVazio(*vetor) : true; }

namespace {

// The local file of a stored path; relative paths are taken in the current folder.
QString caminhoLocal(const QString& caminho, const paths::PathMapper& mapa)
{
    // An empty result stands for "no local file"; both callers answer false on it.
    if (caminho.isEmpty() || paths::PathMapper::isRemote(caminho))
        return QString();
    return mapa.toLocal(caminho, QDir::currentPath());
}

} // namespace

bool PastaExiste(const QString& caminho, const paths::PathMapper& mapa)
{
    const QString local = caminhoLocal(caminho, mapa);
    return !local.isEmpty() && QFileInfo(local).isDir();
}

bool ArquivoExiste(const QString& caminho, const paths::PathMapper& mapa)
{
    QString nome = SemAspas(caminho);
    if (nome.endsWith(QLatin1Char('\\')))
        nome.chop(1);
    const QString local = caminhoLocal(nome, mapa);
    if (local.isEmpty() || QFileInfo(local).isDir())
        return false;
    return paths::readableFile(local);
}

QString SemAspas(const QString& texto)
{
    const QString t = vb::Trim(texto);
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        return t.mid(1, t.size() - 2);
    return t;
}

bool ExtensaoNumerica(QString& nome)
{
    nome = vb::Trim(nome);
    QString invertida;
    // Gathers the extension backwards: "fundo.a1" gives "1a", whose Val is 1, while "fundo.1a"
    // gives "a1", whose Val is 0. Without a dot the whole name is gathered, so the sizes match.
    for (qsizetype i = nome.size() - 1; i >= 0 && nome.at(i) != QLatin1Char('.'); --i)
        invertida += nome.at(i);
    return invertida.size() == nome.size() || vb::Val(invertida) > 0;
}

bool TipoTemporizado(int tipoobj)
{
    switch (tipoobj) {
    case 2: case 3: case 6: case 14: case 31:
        return true;
    default:
        return false;
    }
}

QString CorParaTexto(int32_t cor)
{
    // CorHex may write to its argument, so it gets a local variable. Only the first six digits are
    // read: 4660 gives "341200" and then "52,18,0".
    vb::Value valor(cor);
    const QString h = CorHex(valor);
    QStringList partes;
    for (int i = 0; i < 3; ++i)
        partes << QString::number(h.mid(i * 2, 2).toInt(nullptr, 16));
    return partes.join(QLatin1Char(','));
}

QString CorHex(vb::Value& cor)
{
    if (cor.isNull())
        cor = vb::Value(int16_t(0));
    // The unsigned cast gives a negative colour its eight digits. The digits are then taken in
    // pairs from the end, which puts the lowest byte first: 2748 is "ABC", padded to "0ABC",
    // turned into "BC0A" and filled up to "BC0A00".
    QString digitos = QString::number(static_cast<uint32_t>(cor.toLong()), 16).toUpper();
    if (digitos.size() % 2 != 0)
        digitos.prepend(QLatin1Char('0'));
    QString h;
    for (qsizetype i = digitos.size() - 2; i >= 0; i -= 2)
        h += digitos.mid(i, 2);
    while (h.size() < 6)
        h += QLatin1Char('0');
    return h;
}
