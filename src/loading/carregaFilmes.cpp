#include "carregaFilmes.h"

#include "loading/CamposLinha.h"
#include "loading/Efeitos.h"
#include "model/Filmes.h"
#include "model/TiposObjeto.h"
#include "platform/vb/VbError.h"

using namespace campos;

namespace {

template <typename Passo>
bool pula(Passo&& f)
{
    return vb::resumeNext(std::forward<Passo>(f), "film loader");
}

// The film file of a row whose flag announces one.
QString filmeDaLinha(ContextoCarga& c, uint8_t tipo, int32_t indice)
{
    return ArquivoFilme(c.mapa, ArquivoFilmeObjeto(c.objetos, tipo, indice).toString());
}

// The moving caption of an on-screen film: filled when `rotulo_filme` announces one.
template <typename Rs>
void leRotuloMovel(ContextoCarga& c, const Rs& rs, uint8_t tipo, int32_t indice, ObjRotuloMovel& rot)
{
    if (!ligado(rs, "rotulo_filme"))
        return;
    RotuloMovelObjeto(c.objetos, rot, tipo, indice);
    const QString figura = ArquivoImagemObjeto(c.objetos, c.mapa, TipoObj::rotulo_movel, indice, tipo).toString();
    if (figura.size() > 1)
        rot.imagem = figura;
}

// The activation rule of an on-screen film.
template <typename Rs>
void leAtivacao(ContextoCarga& c, const Rs& rs, uint8_t tipo, int32_t indice, ObjAtiva& ativa)
{
    if (igual(rs, "funcaoativa", 1)) {
        AtivaObjeto(c.objetos, ativa, tipo, indice);
        ativa.ativa = 1;
    } else {
        ativa.ativa = 0;
        ativa.retornalink = 0;
    }
}

// The registration text chosen by `registra_filme`, under text code `codigoTexto`.
template <typename Rs>
QString leRegistro(ContextoCarga& c, const Rs& rs, uint8_t codigoTexto, int32_t indice)
{
    return TextoRegistroModo(c.objetos, codigoTexto, indice, inteiroOu0(rs, "registra_filme"));
}

// The place and the flags of an on-screen or media-player film (the add step).
template <typename Rs>
void leCamposFilmeTela(const Rs& rs, ColFilmesTela::Campos& a)
{
    lugar(rs, a);
    a.autoexecutar = byteOu0(rs, "autoexecutar");
    a.avancar = inteiroOu0(rs, "filme_avancar");
    a.registra = inteiroOu0(rs, "registra_filme");
    a.borda = campo(rs, "borda").toByte();
    a.filme_anterior = byteOu0(rs, "filme_anterior");
    a.Invisivel = byteOu0(rs, "Invisivel");
    a.Mouse = 0;
    a.paleta = 0;
    a.repetir = byteOu0(rs, "repetir");
    a.sensivel_mouse = byteOu0(rs, "sensivel_mouse");
    a.silencio = byteOu0(rs, "silencio");
    a.tipo = byteOu0(rs, "tipo");
    a.voto_funcao = byteOu0(rs, "voto_funcao");
    a.enunciado.clear();
    a.peso = 0.0f;
    a.linkretorno = 0;
    a.nIndice_speech = longOu0(rs, "indice_speech");
    a.inicia_invisivel = byteOu0(rs, "inicia_invisivel");
}

} // namespace

QString ArquivoFilme(const paths::PathMapper& mapa, const QString& nome)
{
    return NaPastaDoPlayer(mapa, nome);
}

void CarregaFilmes(ContextoCarga& c, const QString& codigo)
{
    db::TableRecordset* rs = c.tabelas.objRsFilmes.get();
    if (!PosicionaTela(rs, codigo))
        return;
    const uint8_t tipo = TipoObj::filme;
    // The values a failing step leaves as the row before set them.
    ColFilmes::Campos a;
    int32_t indice = 0;
    do {
        pula([&] {
            a.imagem = ligado(*rs, "imagem") ? ArquivoImagemObjeto(c.objetos, c.mapa, tipo, campo(*rs, "indice").toLong(), 0)
                                                    .toString()
                                              : QString();
        });
        pula([&] { indice = campo(*rs, "indice").toLong(); });
        pula([&] { a.tamanho = campo(*rs, "tamanho").toLong(); });
        pula([&] { a.arquivo = ligado(*rs, "Filme") ? filmeDaLinha(c, tipo, indice) : QString(); });
        pula([&] {
            ColFilmes& col = *c.modelo.atual.colFilmes;
            ColFilmes::Campos n = a;
            n.nIndice = col.Count() + 1;
            lugar(*rs, n);
            n.cor = 0;
            n.fonte = campo(*rs, "fonte").toString();
            n.titulo = textoOu(*rs, "titulo", QString());
            n.topof = campo(*rs, "topof").toLong();
            n.esquerdaf = campo(*rs, "esquerdaf").toLong();
            n.alturaf = campo(*rs, "alturaf").toLong();
            n.larguraf = campo(*rs, "larguraf").toLong();
            n.inicia_invisivel = byteOu0(*rs, "inicia_invisivel");
            col.AddNew(n);
        });
        bool segue = false;
        pula([&] { segue = ProximaLinhaTela(*rs, codigo); });
        if (!segue)
            break;
    } while (true);
}

void CarregaFilmesTela(ContextoCarga& c, const QString& codigo)
{
    const uint8_t tipo = TipoObj::filme_tela;
    PercorreTela(c.tabelas.objRsFilmesTela.get(), codigo, [&](const db::TableRecordset& rs) {
        ColFilmesTela::Campos a;
        const auto indice = [&rs] { return campo(rs, "indice").toLong(); };
        // 1. The film file.
        if (ligado(rs, "filme_tela"))
            a.filme_tela = filmeDaLinha(c, tipo, indice());
        // 2. The effects, without the effect number.
        a.efeitoFx = std::make_shared<PropriedadesFx>();
        LeEfeitos(*a.efeitoFx, rs, 0);
        // 3. The link.
        if (ligado(rs, "link"))
            a.link = LinkObjeto(c.objetos, tipo, indice()).toString();
        // 4, 5. The moving caption and the activation.
        a.objRot = std::make_shared<ObjRotuloMovel>();
        leRotuloMovel(c, rs, tipo, ligado(rs, "rotulo_filme") ? indice() : 0, *a.objRot);
        a.fAtiva = std::make_shared<ObjAtiva>();
        leAtivacao(c, rs, tipo, igual(rs, "funcaoativa", 1) ? indice() : 0, *a.fAtiva);
        // 6. The registration text.
        a.mensagem_avalia = leRegistro(c, rs, TipoObj::registra_filme_tela, indice());
        // 7. The add.
        ColFilmesTela& col = *c.modelo.atual.colFilmesTela;
        a.nIndice = col.Count() + 1;
        leCamposFilmeTela(rs, a);
        col.AddNew(a);
    });
    // No film of the new screen is under the mouse.
    if (c.servicos.SetFilmeMarcado)
        c.servicos.SetFilmeMarcado(0);
}

void CarregaFilmesWmp(ContextoCarga& c, const QString& codigo)
{
    std::unique_ptr<db::Recordset> rs;
    // The code is bound as it is: one holding an apostrophe reads its rows like any other.
    // Codes are compared exactly, as every loader compares them.
    if (!pula([&] {
            rs = c.objBdProjeto.openSnapshot(
                QStringLiteral("select * from filmes_wmp where tela=? collate binary order by indice"),
                                             {codigo});
        }) ||
        !rs)
        return;
    const uint8_t tipo = TipoObj::filme_wmp;
    // The values a failing step leaves as the row before set them.
    QString filme;
    QString link;
    QString registro;
    int32_t indice = 0;
    for (; !rs->eof(); pula([&] { rs->moveNext(); })) {
        ColFilmesTela::Campos a;
        pula([&] { indice = campo(*rs, "indice").toLong(); });
        // 1. The film file: a name beginning "WWW" is a web address.
        pula([&] {
            if (!ligado(*rs, "filme_tela")) {
                filme.clear();
                return;
            }
            const QString nome = ArquivoFilmeObjeto(c.objetos, tipo, indice).toString();
            filme = nome.left(3).compare(QLatin1String("WWW"), Qt::CaseInsensitive) == 0
                        ? QStringLiteral("http://") + nome
                        : ArquivoFilme(c.mapa, nome);
        });
        // 2. The four effect fields a media-player film has.
        a.efeitoFx = std::make_shared<PropriedadesFx>();
        pula([&] { a.efeitoFx->espessura_borda = campo(*rs, "borda").toByte(); });
        pula([&] { a.efeitoFx->cor_borda_central = longOu0(*rs, "cor_borda_central"); });
        pula([&] { a.efeitoFx->estilo_borda_externa = inteiroOu0(*rs, "estilo_borda_externa"); });
        pula([&] { a.efeitoFx->transparente = byteOu0(*rs, "estilo_borda_interna"); });
        // 3. The link.
        pula([&] { link = ligado(*rs, "link") ? LinkObjeto(c.objetos, tipo, indice).toString() : QString(); });
        // 4, 5. The moving caption and the activation.
        a.objRot = std::make_shared<ObjRotuloMovel>();
        pula([&] { leRotuloMovel(c, *rs, tipo, indice, *a.objRot); });
        a.fAtiva = std::make_shared<ObjAtiva>();
        pula([&] { leAtivacao(c, *rs, tipo, indice, *a.fAtiva); });
        // 6. The registration text, kept under its own text code.
        pula([&] { registro = leRegistro(c, *rs, TipoObj::registra_filme_wmp, indice); });
        // 7. The add.
        pula([&] {
            ColFilmesTela& col = *c.modelo.atual.colFilmesWmp;
            a.nIndice = col.Count() + 1;
            a.filme_tela = filme;
            a.link = link;
            a.mensagem_avalia = registro;
            leCamposFilmeTela(*rs, a);
            col.AddNew(a);
        });
    }
    pula([&] { rs->close(); });
}

void registraCarregadoresFilmes(ContextoCarga& c)
{
    registraCarregador(c, QStringLiteral("filme"), CarregaFilmes);
    registraCarregador(c, QStringLiteral("filme_tela"), CarregaFilmesTela);
    registraCarregador(c, QStringLiteral("filme_wmp"), CarregaFilmesWmp);
}
