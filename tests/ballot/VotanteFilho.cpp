// A child process for the durability test: counts clicked votes on a ballot screen in a
// loop, and after each vote that is on disk in both files prints "<n> <main> <copy>", the
// screen's totals read back from each file, until it is killed or a vote fails
// ("falhou: <message>", exit code 3). The line "preparando" comes just before the ballot
// files are readied (made at the first run).
//   ballot_votante <records root> <key>
#include "ballot/Urna.h"
#include "model/Animacoes.h"
#include "model/Projeto.h"
#include "model/Tela.h"
#include "platform/db/Database.h"
#include "platform/paths/PathMapper.h"
#include "window/EstadoExecucao.h"
#include "window/controle.h"

#include <QApplication>
#include <cstdio>

namespace {

int total(const QString& arquivo, const QString& chave)
{
    auto bd = db::Database::open(arquivo, db::OpenMode::ReadOnly, chave);
    return bd->scalar("SELECT coalesce(sum(contador), 0) FROM votos_soma").toLong();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString raiz = QString::fromLocal8Bit(argv[1]);
    const QString chave = QString::fromLocal8Bit(argv[2]);
    paths::PathMapper mapa(raiz);
    mapa.setGradesRoot(raiz);
    EstadoModelo modelo;
    criaModelo(modelo, TamanhoDisplay{});
    EstadoExecucao execucao;
    controle janela(modelo, execucao, ControleServicos{}, OpcoesControle{});
    modelo.objJanelaBase = modelo.objJanelaAtual = &janela;
    modelo.objProjetoAtual->codigo = "P1";
    modelo.objTelaAtual = std::make_shared<LTtela>();
    modelo.objTelaAtual->codigo = "T05";
    modelo.objTelaAtual->arquivo_contagem = "D:\\votos";
    modelo.atual = NivelModelo::novo();
    for (int i = 1; i <= 3; ++i)
        modelo.atual.colAnimas->AddObj(std::make_shared<LTanimacao>());

    ContextoUrna u(modelo, mapa);
    u.senhaUrna = chave;
    QString falha;
    u.servicos.exibeMensagem = [&](const QString& t) { falha = t; };
    std::printf("preparando\n");
    std::fflush(stdout);
    PreparaContagemVotos(u, *modelo.objTelaAtual);
    if (!falha.isEmpty()) {
        std::printf("falhou: %s\n", qPrintable(falha));
        return 3;
    }
    const QString pasta = raiz + "/D/votos/";
    for (int n = 1;; ++n) {
        ContaVoto(u, janela, 1 + n % 3);
        if (!falha.isEmpty()) {
            std::printf("falhou: %s\n", qPrintable(falha));
            return 3;
        }
        std::printf("%d %d %d\n", n, total(pasta + "T05.mdb", chave), total(pasta + "T05_copia.mdb", chave));
        std::fflush(stdout);
    }
}
