#include "AuxiliaresMostra.h"

#include "Apresentacao.h"

#include "model/Modelo.h"
#include "platform/paths/PathMapper.h"
#include "window/controle.h"

#include <QFileInfo>

namespace mostra {

bool remoto(const QString& nome)
{
    return nome.left(5).toUpper() == QLatin1String("HTTP:") || nome.left(4).toUpper() == QLatin1String("FTP:");
}

QString arquivoLocal(const ContextoApresentacao& ctx, const QString& nome)
{
    return ctx.mapa ? ctx.mapa->toLocal(nome) : nome;
}

bool arquivoExiste(const QString& arquivo)
{
    return !arquivo.isEmpty() && QFileInfo(arquivo).isFile();
}

void posiciona(controle& janela, QWidget& w, const PosicaoObj& p)
{
    w.setGeometry(janela.twips().toPixels(p.X, p.Y, p.largura, p.altura));
}

void restauraResposta(ContextoApresentacao& ctx, const RespostaFeita& respostaFeita, uint8_t tipo, int16_t indice,
                      int16_t& clicadas)
{
    EstadoModelo& m = ctx.modelo;
    if (!m.objProjetoAtual || m.objProjetoAtual->grava_teste_detalhe == 0 || !respostaFeita || !m.objTelaAtual)
        return;
    if (respostaFeita(m.objTelaAtual->codigo, tipo, indice)) {
        clicadas = 1;
        ++m.nRegistrados;
    }
}

} // namespace mostra
