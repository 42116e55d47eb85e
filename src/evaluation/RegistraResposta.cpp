#include "evaluation/RegistraResposta.h"

#include "common/Auxiliares.h"
#include "evaluation/BuscaResposta.h"
#include "model/TiposObjeto.h"
#include "platform/db/Recordset.h"
#include "platform/paths/PathMapper.h"
#include "platform/paths/SafeWrite.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

#include <QFile>
#include <QFileInfo>

namespace {

// File systems take names of up to 255 bytes.
constexpr qsizetype kMaxBytesNome = 255;

bool tipoPar(uint8_t tipoobj)
{
    return tipoobj == TipoObj::arrastar || tipoobj == TipoObj::arrastar_imagem || tipoobj == TipoObj::liga1 ||
           tipoobj == TipoObj::arrastar_n;
}

// The characters besides separators and control characters that file names may not hold
// on the systems the copies are read on.
QString semReservados(QString texto)
{
    for (QChar& ch : texto) {
        if (QStringLiteral("\\?*\"<>|").contains(ch))
            ch = QLatin1Char('_');
    }
    return texto;
}

Enunciado enunciadoDoObjeto(ContextoRegistro& c, const QString& tela, uint8_t tipoobj, int32_t indice)
{
    return EnunciadoTela(c.objBdProjeto, tela, tipoobj, indice);
}

// The kind's own fields of a record (new or updated).
void camposDoTipo(ExeObjeto& obj, const RespostaDada& r)
{
    if (tipoPar(r.tipoobj)) {
        obj.indice_soltar = r.indice_soltar;
        obj.indice_par = r.indice_soltar;
    } else if (r.tipoobj == TipoObj::teste || r.tipoobj == TipoObj::teste_vest) {
        obj.resposta = r.resposta;
        if (r.tipoobj == TipoObj::teste_vest && r.alternativa_selecionada == 0)
            obj.feito = 0;
    } else if (r.tipoobj == TipoObj::preenchimento) {
        obj.textopreenchido = r.textopreenchido;
    }
}

// The verdict and the common fields a caller gives, on a new or an updated record.
void camposComuns(ExeObjeto& obj, const RespostaDada& r, float peso)
{
    obj.indice_obj = r.indice_obj;
    obj.certoerrado = r.certoerrado;
    obj.feito = 1;
    obj.pendente_arrl = r.pendente_arrl;
    obj.alternativa_selecionada = r.alternativa_selecionada;
    obj.peso = peso;
}

// Writes the essay copy when the project asks for it; every failure is passed over. The
// copy goes, under a plain name, into the project's grades folder: below the grades root,
// or the folder the user chose for this run's records. Gives the copy's path, "" when none
// was written.
QString gravaCopiaDissertativa(ContextoRegistro& c, int32_t n, const QString& tela, const QString& enunciado,
                               const QByteArray& conteudo)
{
    const LTprojeto* projeto = c.modelo.objProjetoAtual.get();
    if (!projeto || projeto->grava_dissert_ext != 1 || projeto->grava_nota.isEmpty() ||
        c.inicio.sCodigoAluno.isEmpty() || conteudo.isEmpty())
        return {};
    const std::optional<QString> pasta = c.mapa.gradesFolder(projeto->grava_nota);
    if (!pasta || !QFileInfo(*pasta).isDir())
        return {};
    const std::optional<QString> arquivo =
        paths::fileInFolder(*pasta, NomeCopiaDissertativa(n, tela, enunciado, c.inicio.sCodigoAluno));
    if (arquivo && paths::writeFileWhole(*arquivo, conteudo, paths::Links::Refuse))
        return *arquivo;
    return {};
}

// The essay's content into `obj`, its copy under position n (kept in the record's copies),
// and the pending-answer flag.
void passosDissertativa(ContextoRegistro& c, int32_t n, const QString& tela, const RespostaDada& r,
                        const Enunciado& enunciado, ExeObjeto& obj)
{
    QByteArray conteudo;
    if (c.servicos.conteudoDissertativa)
        vb::resumeNext([&] { conteudo = c.servicos.conteudoDissertativa(r.indice); }, "content of an essay");
    const QString copia = gravaCopiaDissertativa(c, n, tela, enunciado.texto, conteudo);
    if (!copia.isEmpty()) {
        obj.copiasDissertativa.removeAll(copia);
        obj.copiasDissertativa.append(copia);
    }
    c.inicio.lRespostaPendente = true;
    obj.textotx = conteudo;
}

} // namespace

void removeCopiasDissertativa(const ColExeObjetos& col, int32_t p)
{
    for (const QString& copia : col.Item(p)->copiasDissertativa) {
        bool deOutro = false;
        for (int32_t i = 1; i <= col.Count() && !deOutro; ++i)
            deOutro = i != p && !col.Item(i)->copiasDissertativa.isEmpty() &&
                      col.Item(i)->copiasDissertativa.constLast() == copia;
        if (!deOutro && QFileInfo(copia).isFile())
            QFile::remove(copia);
    }
}

void esqueceDissertativa(EstadoModelo& m, int32_t indice)
{
    ExeTela* entrada = m.objExeTelaAtual.get();
    if (!entrada || !entrada->temRespostas())
        return;
    ColExeObjetos& col = *entrada->ColExeObjetos;
    const int32_t p = col.localiza(TipoObj::dissertativa, indice, 0);
    if (p <= 0 || col.Item(p)->feito == 0 || col.Item(p)->gravada != 0)
        return;
    if (!m.lCopiasMantidas)
        removeCopiasDissertativa(col, p);
    // An exam-style lesson's register holds every exercise from the start, the ones not
    // answered yet as not done: the essay goes back to that, for the end to count.
    if (m.objProjetoAtual && m.objProjetoAtual->teste_vest == 1) {
        ExeObjeto aguardando;
        aguardando.tipoobj = TipoObj::dissertativa;
        aguardando.indice = indice;
        *col.Item(p) = aguardando;
    } else {
        col.Remove(p);
    }
}

QString NomeCopiaDissertativa(int32_t n, const QString& tela, const QString& enunciado, const QString& usuario)
{
    const QString inicio = semReservados(QStringLiteral("Q") + QString::number(n) + QStringLiteral("_") + tela +
                                         QStringLiteral(" "));
    const QString fim = semReservados(vb::Trim(usuario)) + QStringLiteral(".doc");
    QString meio = semReservados(enunciado);
    while (!meio.isEmpty() && (inicio + meio + fim).toUtf8().size() > kMaxBytesNome)
        meio.chop(meio.size() >= 2 && meio.back().isLowSurrogate() ? 2 : 1);
    // Separators, control characters and names of dots alone; a name still too long is
    // shortened before its extension.
    return paths::sanitizeFileName(inicio + meio + fim);
}

void registraResposta(ContextoRegistro& c, const QString& tela, const RespostaDada& r)
{
    EstadoModelo& m = c.modelo;
    ExeTela* entrada = m.objExeTelaAtual.get();

    if (!existeResposta(m, r.tipoobj, r.indice, r.indice_obj)) {
        const Enunciado enunciado = enunciadoDoObjeto(c, tela, r.tipoobj, r.indice);
        auto obj = std::make_shared<ExeObjeto>();
        camposComuns(*obj, r, enunciado.peso);
        obj->indice = r.indice;
        obj->indice_par = 0;
        obj->pendente = 0;
        obj->tipoobj = r.tipoobj;
        camposDoTipo(*obj, r);
        if (r.tipoobj == TipoObj::dissertativa) {
            const int32_t n = (entrada ? entrada->ColExeObjetos->Count() : 0) + 1;
            passosDissertativa(c, n, tela, r, enunciado, *obj);
            obj->pendente = 1;
        }
        if (entrada)
            entrada->ColExeObjetos->AddObj(std::move(obj));
        return;
    }

    // An answer an earlier run recorded stands as it was given: the file keeps it for good.
    if (respostaGravada(m, r.tipoobj, r.indice, r.indice_obj))
        return;

    if (r.tipoobj == TipoObj::dissertativa) {
        // An essay always follows its box's current content.
        const int32_t p = localizaResposta(m, TipoObj::dissertativa, r.indice, 0);
        if (p == -1)
            return;
        const Enunciado enunciado = enunciadoDoObjeto(c, tela, r.tipoobj, r.indice);
        ExeObjeto& obj = *entrada->ColExeObjetos->Item(p);
        passosDissertativa(c, p, tela, r, enunciado, obj);
        obj.pendente = 1;
        obj.feito = 1;
        obj.peso = enunciado.peso;
        return;
    }

    // Only an exam-style test project takes a second answer for the same object.
    if (!m.objProjetoAtual || m.objProjetoAtual->teste_vest != 1)
        return;
    const int32_t p = localizaResposta(m, r.tipoobj, r.indice, r.indice_obj);
    if (p == -1)
        return;
    const Enunciado enunciado = enunciadoDoObjeto(c, tela, r.tipoobj, r.indice);
    ExeObjeto& obj = *entrada->ColExeObjetos->Item(p);
    camposComuns(obj, r, enunciado.peso);
    camposDoTipo(obj, r);
}
