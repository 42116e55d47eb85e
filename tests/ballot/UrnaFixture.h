/*
 * Wires a model, a window and a ballot context together for the ballot tests, and reads the
 * written files back as one comparable value. The constructor does the wiring and prepara() then
 * readies the ballot files, so a test sets project and screen values between the two. contagem()
 * opens a file afresh with the same key, so a check sees what reached the file and not what the
 * context holds in memory.
 */
#pragma once
// A ballot screen "T05" of project "P1" on a real presentation window, with three counter
// animations, its ballot folder "D:\votos" below a records root in a temporary folder, the
// ballot's messages recorded and its windows answered by scripted dialogs.
#include "ballot/Urna.h"
#include "loading/ArquivoUrna.h"
#include "model/Animacoes.h"
#include "model/Modelo.h"
#include "model/Projeto.h"
#include "model/Tela.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Dialogs.h"
#include "platform/paths/PathMapper.h"
#include "window/EstadoExecucao.h"
#include "window/controle.h"

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>

inline const QString kChaveTeste = QStringLiteral("chave-de-teste");

// Options index opcoes by their own number, so index 0 takes no part in the comparison. A default
// value differs from what contagem() returns for a file without a totals row: soma is 0 here and
// -1 there.
struct Contagem {
    int soma = 0;          // votos_soma.contador of the screen, -1 without a row
    int consistencia = -1; // its consistencia
    int opcoes[4] = {0, 0, 0, 0}; // votos_objetos.contador of options 1 to 3, 0 without a row
    int eleitores = 0;     // rows in votos_individuos
    bool operator==(const Contagem& o) const
    {
        return soma == o.soma && consistencia == o.consistencia && opcoes[1] == o.opcoes[1] &&
               opcoes[2] == o.opcoes[2] && opcoes[3] == o.opcoes[3] && eleitores == o.eleitores;
    }
};

inline Contagem contagem(const QString& arquivo, const QString& projeto = "P1", const QString& tela = "T05")
{
    Contagem c;
    auto bd = db::Database::open(arquivo, db::OpenMode::ReadOnly, kChaveTeste);
    const vb::Value soma = bd->scalar("SELECT contador FROM votos_soma WHERE projeto = ? AND tela = ?", {projeto, tela});
    c.soma = soma.isNull() ? -1 : soma.toLong();
    const vb::Value cons = bd->scalar("SELECT consistencia FROM votos_soma WHERE projeto = ? AND tela = ?", {projeto, tela});
    c.consistencia = cons.isNull() ? -1 : cons.toLong();
    for (int i = 1; i <= 3; ++i)
        c.opcoes[i] = VotosOpcao(*bd, projeto, tela, i);
    // Counts the voters of the whole file, while the totals above are limited to one project and
    // screen.
    c.eleitores = bd->scalar("SELECT count(*) FROM votos_individuos").toLong();
    return c;
}

struct UrnaFixture {
    // Declaration order matters: mapa is initialised from dir.path(), and destruction runs
    // backwards, so the context goes before the window, model and mapper it was built from, and
    // the folder goes last.
    QTemporaryDir dir;
    paths::PathMapper mapa{dir.path()};
    EstadoModelo modelo;
    EstadoExecucao execucao;
    std::unique_ptr<controle> janela;
    forms::ScriptedDialogs dialogs;
    std::unique_ptr<ContextoUrna> u;
    QStringList mensagens;
    std::deque<bool> respostas; // answers of the yes/no questions
    std::shared_ptr<LTtela> tela;

    UrnaFixture()
    {
        mapa.setGradesRoot(dir.filePath("registros"));
        criaModelo(modelo, TamanhoDisplay{});
        janela = std::make_unique<controle>(modelo, execucao, ControleServicos{}, OpcoesControle{});
        modelo.objJanelaBase = janela.get();
        modelo.objJanelaAtual = janela.get();
        modelo.objProjetoAtual->codigo = "P1";
        modelo.objProjetoAtual->voto_tempoconfirmacao = 10;
        tela = std::make_shared<LTtela>();
        tela->codigo = "T05";
        tela->arquivo_contagem = "D:\\votos";
        modelo.objTelaAtual = tela;
        // The new level must be in place before the loop, which adds the counters to its
        // colAnimas. The order of adding gives the option numbers, from 1.
        modelo.atual = NivelModelo::novo();
        for (int i = 1; i <= 3; ++i) {
            auto a = std::make_shared<LTanimacao>();
            a->ativa_contador = 1;
            a->Nome_contador = QStringLiteral("Opção %1").arg(i);
            modelo.atual.colAnimas->AddObj(a);
        }
        u = std::make_unique<ContextoUrna>(modelo, mapa);
        u->senhaUrna = kChaveTeste;
        u->sSenhaFimVoto = "92";
        u->servicos.exibeMensagem = [this](const QString& t) { mensagens << t; };
        u->servicos.perguntaSimNao = [this](const QString& t) {
            mensagens << t;
            // Answers are used up in order, and an empty queue means no. The question was recorded
            // above, so an unexpected one shows up in mensagens.
            const bool r = !respostas.empty() && respostas.front();
            if (!respostas.empty())
                respostas.pop_front();
            return r;
        };
        u->servicos.mostraModal = [this](forms::ModalForm& f) { dialogs.showModal(f); };
        // A fixed clock keeps recorded dates predictable: a vote's date reads 14/12/2026.
        u->servicos.agora = [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 30, 15)); };
    }

    // The drive letter becomes a folder below the records root, so D:\votos is registros/D/votos.
    QString pasta() const { return dir.filePath("registros/D/votos"); }
    QString principal() const { return pasta() + "/T05.mdb"; }
    QString copia() const { return pasta() + "/T05_copia.mdb"; }
    void prepara() { PreparaContagemVotos(*u, *tela); }
};
