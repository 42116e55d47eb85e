#include "AuxiliaresMostra.h"

#include "platform/paths/ArquivoAusente.h"
#include "Apresentacao.h"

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
    if (tamanho > 0)
        f.setPointSize(tamanho);
    w.setFont(f);
}

void alternativa(QPlainTextEdit& caixa, const Alternativa_teste& alternativa)
{
    controls::mostraAlternativa(caixa, alternativa.alternativa, alternativa.lidaEmParte);
}

} // namespace mostra
