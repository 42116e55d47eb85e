#include "ConfigTela.h"

#include "common/Auxiliares.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

#include <optional>

namespace {

enum class Grupo {
    Relata, // a failure runs the error step (closes the start-up backdrop)
    Passa,  // a failure is passed over quietly
};

class LeitorTela {
public:
    LeitorTela(ContextoCarga& ctx, const db::Recordset& rs, LTtela& t) : ctx(ctx), rs(rs), t(t) {}

    void le();

private:
    // The field of the row; nullopt when the row lacks it.
    std::optional<vb::Value> campo(const char* nome) const
    {
        try {
            return rs.fieldRef(nome);
        } catch (const vb::VbError&) {
            return std::nullopt;
        }
    }

    // A field that must be there: a lacking one is a failure of the step.
    vb::Value exige(const char* nome) const
    {
        if (auto v = campo(nome))
            return *v;
        vb::raise(3265);
    }

    void erro()
    {
        if (ctx.servicos.escondeFundo)
            ctx.servicos.escondeFundo();
    }

    // Runs one step; a failure runs the error step in the reporting group and then
    // `aoFalhar` (the value the property takes when its step fails, if any).
    template <typename Passo>
    void passo(Grupo grupo, Passo&& acao, const std::function<void()>& aoFalhar = {})
    {
        try {
            acao();
        } catch (const vb::VbError&) {
            if (grupo == Grupo::Relata)
                erro();
            if (aoFalhar)
                aoFalhar();
        }
    }

    // Null or 0 give 0, any other value 1; a lacking field 0.
    template <typename T>
    void flag(const char* nome, T& destino)
    {
        passo(Grupo::Relata, [&] {
            const vb::Value v = exige(nome);
            destino = (v.isNull() || v.vbEquals(vb::Value(int32_t(0)))) ? 0 : 1;
        }, [&] { destino = 0; });
    }

    // The value as a 32-bit number: Null gives `nulo`, a lacking field `ausente` (none:
    // the property keeps its value); a value that does not convert keeps it too.
    void numero(const char* nome, int32_t& destino, int32_t nulo, std::optional<int32_t> ausente)
    {
        passo(Grupo::Relata, [&] {
            const auto v = campo(nome);
            if (!v) {
                if (ausente)
                    destino = *ausente;
                vb::raise(3265);
            }
            destino = v->isNull() ? nulo : v->toLong();
        });
    }

    // The value as text; Null gives "" (or leaves the property, for codigo and titulo).
    void texto(Grupo grupo, const char* nome, QString& destino, bool nuloLimpa = true)
    {
        passo(grupo, [&] {
            const vb::Value v = exige(nome);
            if (v.isNull()) {
                if (nuloLimpa)
                    destino.clear();
                return;
            }
            destino = v.toString();
        });
    }

    // The value as a byte; Null, out of range or a lacking field give 0.
    void byte(Grupo grupo, const char* nome, uint8_t& destino)
    {
        passo(grupo, [&] {
            const vb::Value v = exige(nome);
            destino = v.isNull() ? 0 : v.toByte();
        }, [&] { destino = 0; });
    }

    // Exactly 1 takes the payload text of the position, anything else ""; a lacking
    // switch takes the text as well.
    void chave(Grupo grupo, const char* nome, QString& destino, uint8_t tipoobj, uint8_t posicao)
    {
        passo(grupo, [&] {
            const auto v = campo(nome);
            if (v && !v->vbEquals(vb::Value(int32_t(1)))) {
                destino.clear();
                return;
            }
            destino = TextoObjeto(ctx.objetos, tipoobj, 0, posicao).toString();
        });
    }

    void textoTela(QString& destino, uint8_t posicao)
    {
        passo(Grupo::Relata, [&] { destino = TextoObjeto(ctx.objetos, 90, 0, posicao).toString(); });
    }

    void somTela(QString& destino, int32_t indice)
    {
        passo(Grupo::Passa, [&] { destino = ArquivoSomObjeto(ctx.objetos, ctx.mapa, 90, indice).toString(); });
    }

    // imagem and som: 0 gives no payload, any other value (Null too) the payload; a field
    // the row lacks, or a value that cannot be compared, gives none.
    bool comPayload(const char* nome) const
    {
        const auto v = campo(nome);
        if (!v)
            return false;
        if (v->isNull())
            return true;
        double d = 0.0;
        try {
            d = v->toDouble();
        } catch (const vb::VbError&) {
            return false;
        }
        return d != 0.0;
    }

    // filme_autoexec and programa_autoexec: above 0 takes the payload, 0 or less and Null
    // give none; a lacking field, or a value that cannot be compared, takes it.
    bool acimaDeZero(const char* nome) const
    {
        const auto v = campo(nome);
        if (!v)
            return true;
        if (v->isNull())
            return false;
        try {
            return v->toDouble() > 0.0;
        } catch (const vb::VbError&) {
            return true;
        }
    }

    void porcentagem();
    void imagem();
    void som();
    void telaFilha();
    void contagem();

    ContextoCarga& ctx;
    const db::Recordset& rs;
    LTtela& t;
};

void LeitorTela::porcentagem()
{
    passo(Grupo::Relata, [&] {
        const vb::Value v = exige("porcentagem_acertos");
        const QString texto = v.isNull() ? QString() : v.toString();
        // The authoring tool may have written a decimal comma.
        const QString numero = VirgulaParaPonto(vb::Trim(texto));
        t.porcentagem_acertos = 0;
        if (!texto.isEmpty() && vb::Val(numero) != 0.0)
            t.porcentagem_acertos = vb::Value(numero).toLong();
    });
}

void LeitorTela::imagem()
{
    passo(Grupo::Passa, [&] {
        vb::Value nome{QString()};
        if (comPayload("imagem"))
            nome = ArquivoImagemObjeto(ctx.objetos, ctx.mapa, 90, 0, 0);
        QString arquivo = nome.toString(); // a Null name leaves the picture as it is
        if (arquivo.size() < 2)
            arquivo.clear();
        if (!t.imagem)
            vb::raise(91);
        // A web address is kept: the window preparation fetches it.
        t.imagem->arquivo = arquivo;
    });
}

void LeitorTela::som()
{
    passo(Grupo::Passa, [&] {
        vb::Value nome{QString()};
        if (comPayload("som"))
            nome = ArquivoSomObjeto(ctx.objetos, ctx.mapa, 90, 0);
        QString arquivo = nome.toString();
        // The lookup has already put a relative name in the player's folder.
        if (paths::PathMapper::isRemote(arquivo)) {
            const auto codigo = campo("codigo");
            const QString tela = codigo && !codigo->isNull() ? codigo->toString() : QString();
            arquivo = ctx.servicos.ObtemArquivoWeb
                          ? ctx.servicos.ObtemArquivoWeb(arquivo, QStringLiteral("S"), tela, QStringLiteral("Fun"), 0)
                          : QString();
        }
        t.som = arquivo;
    });
}

void LeitorTela::telaFilha()
{
    byte(Grupo::Passa, "tela_filha", t.tela_filha);
    // Any other value than 0 opens a child level, and only 1 closes one: 1 it is.
    if (t.tela_filha != 0)
        t.tela_filha = 1;
    // A child screen opens only from the main window and inside a chain of links.
    if (ctx.modelo.nNivelAtual > 0 || ctx.modelo.nPilhaLinks == 0)
        t.tela_filha = 0;
}

void LeitorTela::contagem()
{
    passo(Grupo::Relata, [&] {
        if (t.arquivo_contagem.isEmpty())
            return;
        if (ctx.servicos.PreparaContagemVotos)
            ctx.servicos.PreparaContagemVotos(t);
        else
            t.arquivo_contagem.clear(); // no ballot box: a screen without a ballot
    });
}

void LeitorTela::le()
{
    const int32_t larguraDisplay = larguraDisplayPixels(ctx.modelo.display);
    const int32_t alturaDisplay = alturaDisplayPixels(ctx.modelo.display);

    // Steps 1 to 37: a failure runs the error step.
    numero("tempo_tela", t.tempo_tela, 0, 0);
    flag("apagar_antes", t.apagar_antes);
    numero("largura", t.largura, larguraDisplay, std::nullopt);
    numero("altura", t.altura, alturaDisplay, std::nullopt);
    flag("paletas", t.paletas);
    texto(Grupo::Relata, "codigo", t.codigo, false);
    texto(Grupo::Relata, "titulo", t.titulo, false);
    texto(Grupo::Relata, "autor", t.autor);
    texto(Grupo::Relata, "alvo", t.alvo);
    passo(Grupo::Relata, [&] {
        const vb::Value v = exige("data");
        t.data = 0.0;
        if (v.isNull())
            return;
        try {
            t.data = v.toDate();
        } catch (const vb::VbError&) {
            // Not a date: the zero date.
        }
    }, [&] { t.data = 0.0; });
    texto(Grupo::Relata, "materia", t.materia);
    texto(Grupo::Relata, "assunto", t.assunto);
    porcentagem();
    numero("tentativas_avancar", t.tentativas_avancar, 0, 0);
    flag("bloqueia_recuo", t.bloqueia_recuo);
    flag("menu_invisivel", t.menu_invisivel);
    flag("cortar_som", t.cortar_som);
    flag("avalia_hiperlink", t.avalia_hiperlink);
    flag("borda_selecao", t.borda_selecao);
    numero("cor", t.cor, 0, std::nullopt);
    numero("cor_rotulo_hiperlink", t.cor_rotulo_hiperlink, 255, 255);
    numero("cor_borda_selecao", t.cor_borda_selecao, 0, 0);
    numero("cor_rotulo_movel", t.cor_rotulo_movel, 0, 0);
    numero("cor_fundo_rotulo_movel", t.cor_fundo_rotulo_movel, 65535, 65535);
    chave(Grupo::Relata, "mensagem_parabens", t.mensagem_parabens, 90, 1);
    chave(Grupo::Relata, "mensagem_revejagira", t.mensagem_revejagira, 90, 3);
    chave(Grupo::Relata, "mensagem_revejateste", t.mensagem_revejateste, 90, 2);
    chave(Grupo::Relata, "mensagem_revejapreenche", t.mensagem_revejapreenche, 90, 4);
    chave(Grupo::Relata, "mensagem_faltaselecionar", t.mensagem_faltaselecionar, 90, 5);
    chave(Grupo::Relata, "mensagem_faltaliga", t.mensagem_faltaliga, 90, 6);
    chave(Grupo::Relata, "mensagem_faltapreenche", t.mensagem_faltapreenche, 90, 7);
    chave(Grupo::Relata, "mensagem_faltagira", t.mensagem_faltagira, 90, 8);
    chave(Grupo::Relata, "mensagem_faltaarrastar", t.mensagem_faltaarrastar, 90, 9);
    textoTela(t.mensagem_faltadissertativa, 10);
    textoTela(t.mensagem_alternativas_incorretas, 11);
    textoTela(t.mensagem_fim_exercicios, 12);
    textoTela(t.omite_mensagem_tela_parabens, 20);

    // Steps 38 to 71: a failure is passed over.
    byte(Grupo::Passa, "mostrafundo", t.mostrafundo);
    byte(Grupo::Passa, "posicao", t.posicao);
    byte(Grupo::Passa, "posicionatopo", t.posicionatopo);
    chave(Grupo::Passa, "msgbarra", t.msgbarra, 91, 1);
    imagem();
    som();
    byte(Grupo::Passa, "som_autoexec", t.som_autoexec);
    byte(Grupo::Passa, "som_antes", t.som_antes);
    byte(Grupo::Passa, "som_fim", t.som_fim);
    somTela(t.som_mensagem_parabens, 1);
    somTela(t.som_mensagem_revejateste, 2);
    somTela(t.som_mensagem_revejagira, 3);
    somTela(t.som_mensagem_revejapreenche, 4);
    somTela(t.som_mensagem_faltaselecionar, 5);
    somTela(t.som_mensagem_faltaliga, 6);
    somTela(t.som_mensagem_faltapreenche, 7);
    somTela(t.som_mensagem_faltagira, 8);
    somTela(t.som_mensagem_faltaarrastar, 9);
    somTela(t.som_mensagem_faltadissertativa, 10);
    somTela(t.som_mensagem_alternativas_incorretas, 11);
    somTela(t.som_mensagem_fim_exercicios, 12);
    passo(Grupo::Passa, [&] {
        t.filme_autoexec =
            acimaDeZero("filme_autoexec") ? ArquivoFilmeObjeto(ctx.objetos, 90, 0).toString() : QString();
    });
    passo(Grupo::Passa, [&] {
        uint8_t exportar = 0;
        t.programa_autoexec =
            acimaDeZero("programa_autoexec") ? ProgramaObjeto(ctx.objetos, 90, 0, exportar).toString() : QString();
    });
    texto(Grupo::Passa, "arquivo_contagem", t.arquivo_contagem);
    byte(Grupo::Passa, "consistencia_contagem", t.consistencia_contagem);
    if (ctx.modelo.objProjetoAtual && ctx.modelo.objProjetoAtual->voto_entrada == 1)
        t.consistencia_contagem = 99;
    byte(Grupo::Passa, "grava_voto", t.grava_voto);
    byte(Grupo::Passa, "converteanima", t.converteanima);
    byte(Grupo::Passa, "errado_nrespondido", t.errado_nrespondido);
    byte(Grupo::Passa, "omiteindicacaoerro", t.omiteindicacaoerro);
    byte(Grupo::Passa, "sempreenchimentoigual", t.sempreenchimentoigual);
    byte(Grupo::Passa, "sequencia_objetos", t.sequencia_objetos);
    telaFilha();

    // Steps 72 and 73: a failure runs the error step again.
    contagem();
    byte(Grupo::Relata, "som_looping", t.som_looping);
}

} // namespace

void ConfigTela(ContextoCarga& ctx, const db::Recordset& objRsTela, LTtela& objTela)
{
    LeitorTela(ctx, objRsTela, objTela).le();
}

bool EhTelaFilha(db::Database& objBdProjeto, const QString& codigo)
{
    try {
        const auto rs = objBdProjeto.openSnapshot(
            QStringLiteral("select codigo, tela_filha from tela where codigo=?"), {vb::Value(codigo)});
        bool filha = false;
        if (!rs->eof()) {
            const vb::Value v = rs->fieldRef("tela_filha");
            filha = !v.isNull() && !v.vbEquals(vb::Value(int32_t(0)));
        }
        rs->close();
        return filha;
    } catch (const vb::VbError&) {
        return false;
    }
}
