/*
 * Gives the show routines two kinds of help: turning stored names, places, colours and fonts into
 * what the widgets take, and reading back from the register what the learner had done. A media
 * name is tested with remoto, mapped by arquivoLocal and then looked up on disk by figuraExiste or
 * arquivoExiste. The register functions only read, apart from contaObjetoResposta, which moves the
 * model's counters and the object's clicadas.
 */
#include "AuxiliaresMostra.h"

#include "platform/paths/ArquivoAusente.h"
#include "Apresentacao.h"

#include "evaluation/BuscaResposta.h"
#include "model/ExeTela.h"
#include "model/Modelo.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/Colors.h"
#include "window/controle.h"
#include "platform/controls/FxImage.h"
#include "platform/controls/LimitesTexto.h"
#include "model/Testes.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QWidget>

namespace mostra {

bool remoto(const QString& nome)
{
    return nome.left(5).toUpper() == QLatin1String("HTTP:") || nome.left(4).toUpper() == QLatin1String("FTP:");
}

QString arquivoLocal(const ContextoApresentacao& ctx, const QString& nome)
{
    return ctx.mapa ? ctx.mapa->mediaFile(nome) : nome;
}

bool arquivoExiste(const QString& arquivo)
{
    return !arquivo.isEmpty() && QFileInfo(arquivo).isFile();
}

bool figuraExiste(const QString& arquivo)
{
    if (arquivoExiste(arquivo))
        return true;
    // A folder of that name gives false without the notice, as something does exist there.
    if (!arquivo.isEmpty() && !QFileInfo::exists(arquivo))
        paths::avisaArquivoAusente(paths::TipoArquivo::Figura, arquivo);
    return false;
}

void posiciona(controle& janela, QWidget& w, const PosicaoObj& p)
{
    w.setGeometry(janela.twips().toPixels(p.X, p.Y, p.largura, p.altura));
}

void contaObjetoResposta(ContextoApresentacao& ctx, const RespostaFeita& respostaFeita, uint8_t tipo, int16_t indice,
                         const FuncaoObj* funcao, int16_t& clicadas)
{
    EstadoModelo& m = ctx.modelo;
    const bool certa = funcao && funcao->registra == 2;
    // Counted before the early return, so the total covers right-answer objects even when the
    // project keeps no details.
    if (certa)
        ++m.nTotalRegistra;
    if (!m.objProjetoAtual || m.objProjetoAtual->grava_teste_detalhe == 0 || !respostaFeita || !m.objTelaAtual)
        return;
    if (respostaFeita(m.objTelaAtual->codigo, tipo, indice)) {
        clicadas = 1;
        if (certa)
            ++m.nRegistrados;
    }
}

bool revisao(const EstadoModelo& m)
{
    return m.nModoNavegacao == 2 && m.objTelaAtual && m.objTelaAtual->avalia_hiperlink == 0;
}

bool gravaDetalhe(const EstadoModelo& m)
{
    return m.objProjetoAtual && m.objProjetoAtual->grava_teste_detalhe == 1;
}

const ExeObjeto* registroDoPar(const EstadoModelo& m, uint8_t tipoobj, int32_t n)
{
    // Positions count from 1, so 0 means no record; the pointer returned still belongs to the
    // collection.
    const int32_t p = localizaResposta(m, tipoobj, n, 0);
    return p > 0 ? m.objExeTelaAtual->ColExeObjetos->Item(p).get() : nullptr;
}

int32_t pecaColadaGravada(const ExeObjeto* r, int32_t alvo, int32_t pecas, bool colarErrado)
{
    // With target 2 and 5 pieces, a pending partner of 4 gives 4, while 2 (its own piece) and 7
    // (outside the screen's pieces) give 0.
    if (!colarErrado || !r || r->pendente_arrl != 1 || r->indice_soltar == alvo || r->indice_soltar < 1 ||
        r->indice_soltar > pecas)
        return 0;
    return r->indice_soltar;
}

bool pecaColadaEmOutro(const EstadoModelo& m, uint8_t tipoobj, int32_t k,
                       const std::function<int32_t(const ExeObjeto&)>& colada)
{
    if (!m.objExeTelaAtual || !m.objExeTelaAtual->temRespostas())
        return false;
    for (const auto& r : *m.objExeTelaAtual->ColExeObjetos) {
        // The record of target k itself is left out: piece k would be the right one there.
        if (r && r->tipoobj == tipoobj && r->indice != k && colada(*r) == k)
            return true;
    }
    return false;
}

void cor(QWidget& w, QPalette::ColorRole papel, int32_t corVb)
{
    QPalette p = w.palette();
    p.setColor(papel, vb::toQColor(corVb));
    w.setPalette(p);
}

void fonte(QWidget& w, const QString& nome, int32_t tamanho)
{
    QFont f = w.font();
    f.setFamily(nome);
    // A size of 0 or less keeps the present one, since setPointSize needs a positive number.
    if (tamanho > 0)
        f.setPointSize(tamanho);
    w.setFont(f);
}

void alternativa(QPlainTextEdit& caixa, const Alternativa_teste& alternativa)
{
    controls::mostraAlternativa(caixa, alternativa.alternativa, alternativa.lidaEmParte);
}

} // namespace mostra
