#pragma once
// A presentation window of level 0 with its model and the showing's context, the services
// recording each call; show routines registered by a test record the order in which
// objects are shown.
#include "presentation/Apresentacao.h"

#include "model/Modelo.h"
#include "model/Testes.h"
#include "model/TiposObjeto.h"
#include "startup/estadoInicio.h"
#include "window/EstadoExecucao.h"
#include "window/controle.h"

#include <QStringList>
#include <memory>

struct Apresentacao {
    EstadoModelo modelo;
    EstadoExecucao execucao;
    EstadoInicio inicio;
    bool lSequenciaObjetos = false;
    std::unique_ptr<controle> janela;
    ContextoApresentacao ctx{modelo, inicio, lSequenciaObjetos};
    QStringList chamadas;

    Apresentacao()
    {
        criaModelo(modelo, TamanhoDisplay{});
        janela = std::make_unique<controle>(modelo, execucao, ControleServicos{}, OpcoesControle{});
        modelo.objJanelaBase = janela.get();
        modelo.objJanelaAtual = janela.get();
        auto anota = [this](const QString& s) { chamadas << s; };
        auto& s = ctx.servicos;
        s.exibeMensagem = [anota](const QString& titulo, const QString& texto) { anota("msg " + titulo + "|" + texto); };
        s.encerraPlayer = [anota] { anota("encerra"); };
        s.espera = [anota](int ms) { anota(QString("espera %1").arg(ms)); };
        s.processaEventos = [anota] { anota("eventos"); };
        s.TocaMp3 = [anota](const QString& f) { anota("TocaMp3 " + f); };
        s.TocaTego = [anota](const QString& f) { anota("TocaTego " + f); };
        s.ParaMp3 = [anota] { anota("ParaMp3"); };
        s.ParaTego = [anota] { anota("ParaTego"); };
        s.ParaMp3Obj = [anota] { anota("ParaMp3Obj"); };
        s.ParaTegoObj = [anota] { anota("ParaTegoObj"); };
        s.preparaSoltarImagem = [anota] { anota("preparaSoltarImagem"); };
        s.mostraLinhasLiga = [anota] { anota("linhasLiga"); };
        s.focaPreenchimentos = [anota] { anota("foco"); };
        s.mostraFilmeAutoexec = [anota] { anota("filmep"); };
        s.InicializaAnima = [anota] { anota("InicializaAnima"); };
        s.InicializaAnimaObj = [anota] { anota("InicializaAnimaObj"); };
        s.SetFilmeMarcado = [anota](int16_t n) { anota(QString("SetFilmeMarcado %1").arg(n)); };
        s.executaPrograma = [anota](const QString& c) { anota("programa " + c); return true; };
    }

    LTtela& tela() { return *modelo.objTelaAtual; }

    // An entry of the object list: kind name and index.
    void entrada(const QString& tipo, int16_t indice)
    {
        auto& lista = *modelo.atual.colPosicaoObj;
        lista.Add(tipo, indice, static_cast<int16_t>(lista.Count() + 1), 0, ctx.lExisteIE);
    }

    // A show routine for a kind that records "kind index" and, when `fim` is given, runs
    // it after showing (an end event or the routine's own call of the sequence).
    void registra(uint8_t tipo, const QString& nome, std::function<int32_t(const NivelModelo&)> conta,
                  std::function<void(int16_t)> fim = {})
    {
        ctx.rotinas.registra(tipo, RotinaMostra{std::move(conta), [this, nome, fim](int16_t i) {
                                                    chamadas << QString("%1 %2").arg(nome).arg(i);
                                                    if (fim)
                                                        fim(i);
                                                }});
    }

    // A kind whose collection holds `n` objects, whatever the model holds.
    void registraFixo(uint8_t tipo, const QString& nome, int32_t n, std::function<void(int16_t)> fim = {})
    {
        registra(tipo, nome, [n](const NivelModelo&) { return n; }, std::move(fim));
    }

    // Only the calls that show objects, in order.
    QStringList mostrados(const QStringList& nomes) const
    {
        QStringList r;
        for (const QString& c : chamadas)
            if (nomes.contains(c.section(' ', 0, 0)))
                r << c;
        return r;
    }
};

// An exam-style test of `quantas` alternatives, one under the other at X `x`, added to the
// level's tests; gives its position.
inline int32_t novoTesteVest(EstadoModelo& modelo, int quantas, uint8_t resposta, int32_t distancia = 0,
                             int32_t x = 400)
{
    auto alternativas = std::make_shared<ColAlternativas_vest>();
    const int32_t n = modelo.atual.colTestes_vest->Count() + 1;
    for (int i = 1; i <= quantas; ++i) {
        ColAlternativas_vest::Campos a;
        a.nIndice = n;
        a.nIndiceObj = static_cast<int16_t>(i);
        a.nX = x; a.nY = 600 * i + 4000 * (n - 1); a.largura = 3000; a.altura = 450;
        alternativas->AddNew(a);
    }
    ColTestes_vest::Campos t;
    t.nIndice = n;
    t.col_alt = alternativas;
    t.resposta = resposta;
    t.distancia_h = distancia;
    modelo.atual.colTestes_vest->AddNew(t);
    return n;
}

// A web browser box of the screen at `lugar` (twips), showing `endereco`.
inline void adicionaNavegador(Apresentacao& a, QRect lugar, uint8_t botaonavega, uint8_t editaurl, const QString& endereco)
{
    ColIEbrowsers::Campos c;
    c.nIndice = a.modelo.atual.colIEbrowsers->Count() + 1;
    c.nX = lugar.x();
    c.nY = lugar.y();
    c.largura = lugar.width();
    c.altura = lugar.height();
    c.botaonavega = botaonavega;
    c.editaurl = editaurl;
    c.endereco = endereco;
    a.modelo.atual.colIEbrowsers->AddNew(c);
}

// Whether the player was built without Qt WebEngine (no browser boxes).
inline bool semWebEngine(controle& j)
{
    return !j.ieBrowser;
}
