/*
 * Loads the style of the message, grades and user windows from table objprojeto into the project
 * record, and clears the record and the downloaded files. A table of names and member pointers
 * links each database parameter to its field and window group. CarregaParametrosProjeto looks up
 * each row there, grava converts and stores the value, and flag marks the group as no longer
 * standard. A project without rows gets the three standard looks instead.
 */
#include "startup/parametrosProjeto.h"

#include "model/Modelo.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Dates.h"
#include "startup/estadoInicio.h"
#include "startup/mensagem.h"

#include <QFile>
#include <QHash>
#include <variant>

namespace {

// Each group has its own padrao flag in the record, reached through flag.
enum class Grupo { Msg, Nota, Cbt };

// A style property of the project record; its type decides how valor is converted.
using Membro = std::variant<QString LTprojeto::*, uint8_t LTprojeto::*, int16_t LTprojeto::*,
                            int32_t LTprojeto::*, vb::Value LTprojeto::*>;

// The name is both the key searched for in the database and the spelling of the field. It must be
// lower case, because the lookup converts the row's name to lower case first.
struct Parametro {
    const char* nome;
    Grupo grupo;
    Membro membro;
};

// The text and the member pointer come from the same word, so they cannot drift apart, and a
// misspelt field does not compile.
#define TROVO_PARAMETRO(grupo, nome) Parametro{#nome, Grupo::grupo, &LTprojeto::nome}
// Expands a prefix into the seven fields of a button: nota_btnok yields nota_btnok_borda,
// nota_btnok_cor_char and so on. A new button needs fields with these same endings in LTprojeto.
#define TROVO_BOTAO(grupo, prefixo)                                                    \
    TROVO_PARAMETRO(grupo, prefixo##_borda), TROVO_PARAMETRO(grupo, prefixo##_cor_char), \
        TROVO_PARAMETRO(grupo, prefixo##_cor_ext), TROVO_PARAMETRO(grupo, prefixo##_cor_int), \
        TROVO_PARAMETRO(grupo, prefixo##_imagem), TROVO_PARAMETRO(grupo, prefixo##_semtexto), \
        TROVO_PARAMETRO(grupo, prefixo##_tamanho)
// Does the same for the seven fields of a text.
#define TROVO_TEXTO(grupo, prefixo)                                                     \
    TROVO_PARAMETRO(grupo, prefixo##_cor), TROVO_PARAMETRO(grupo, prefixo##_cor_fundo),   \
        TROVO_PARAMETRO(grupo, prefixo##_fonte), TROVO_PARAMETRO(grupo, prefixo##_italico), \
        TROVO_PARAMETRO(grupo, prefixo##_negrito), TROVO_PARAMETRO(grupo, prefixo##_tamanho), \
        TROVO_PARAMETRO(grupo, prefixo##_trans)

// A parameter missing from this table is ignored when loading, so a new style field needs an entry
// here as well as a value in its standard look.
const Parametro kParametros[] = {
    TROVO_PARAMETRO(Msg, msg_frm_titulo), TROVO_PARAMETRO(Msg, msg_frm_imagem),
    TROVO_PARAMETRO(Msg, msg_frm_borda), TROVO_PARAMETRO(Msg, msg_cor_fundo),
    TROVO_PARAMETRO(Msg, msg_btn_borda), TROVO_PARAMETRO(Msg, msg_btn_cor_externa),
    TROVO_PARAMETRO(Msg, msg_btn_cor_interna), TROVO_PARAMETRO(Msg, msg_btn_imagem),
    TROVO_PARAMETRO(Msg, msg_msg_centralizado), TROVO_PARAMETRO(Msg, msg_msg_cor),
    TROVO_PARAMETRO(Msg, msg_msg_cor_fundo), TROVO_PARAMETRO(Msg, msg_msg_fonte),
    TROVO_PARAMETRO(Msg, msg_msg_italico), TROVO_PARAMETRO(Msg, msg_msg_negrito),
    TROVO_PARAMETRO(Msg, msg_msg_tamanho), TROVO_PARAMETRO(Msg, msg_msg_transparente),
    TROVO_PARAMETRO(Msg, msg_btn_cor_letra), TROVO_PARAMETRO(Msg, msg_btn_tamanho),

    TROVO_PARAMETRO(Nota, nota_frm_imagem), TROVO_PARAMETRO(Nota, nota_frm_titulo),
    TROVO_PARAMETRO(Nota, nota_cor_fundo),
    TROVO_BOTAO(Nota, nota_btngra), TROVO_BOTAO(Nota, nota_btnimp), TROVO_BOTAO(Nota, nota_btnok),
    TROVO_TEXTO(Nota, nota_txmsg), TROVO_TEXTO(Nota, nota_txnot), TROVO_TEXTO(Nota, nota_txtab),
    TROVO_TEXTO(Nota, nota_txtit),

    TROVO_PARAMETRO(Cbt, cbt_frm_imagem), TROVO_PARAMETRO(Cbt, cbt_frm_titulo),
    TROVO_PARAMETRO(Cbt, cbt_cor_fundo),
    TROVO_BOTAO(Cbt, cbt_btncan), TROVO_BOTAO(Cbt, cbt_btnok),
    TROVO_TEXTO(Cbt, cbt_txtab), TROVO_TEXTO(Cbt, cbt_txtit),
};

#undef TROVO_TEXTO
#undef TROVO_BOTAO
#undef TROVO_PARAMETRO

// Built at the first call and kept. The stored pointers stay valid because kParametros is a
// constant array that lives as long as the program.
const QHash<QString, const Parametro*>& parametrosPorNome()
{
    static const QHash<QString, const Parametro*> porNome = [] {
        QHash<QString, const Parametro*> h;
        for (const Parametro& p : kParametros)
            h.insert(QString::fromLatin1(p.nome), &p);
        return h;
    }();
    return porNome;
}

// Returns a reference, so the same function serves to test the flag and to clear it. Cbt leaves
// the switch and reaches the final return, which gives every path a result.
uint8_t& flag(LTprojeto& projeto, Grupo grupo)
{
    switch (grupo) {
    case Grupo::Msg: return projeto.msg_padrao;
    case Grupo::Nota: return projeto.nota_padrao;
    case Grupo::Cbt: break;
    }
    return projeto.cbt_padrao;
}

// Stores valor into the property; a conversion that fails (Null, overflow) stores nothing.
void grava(LTprojeto& projeto, const Membro& membro, const vb::Value& valor)
{
    // The conversions finish before the assignment, so one that throws leaves the field with its
    // earlier value: 300 does not fit a uint8_t field and changes nothing.
    try {
        const QString texto = valor.toString();
        // The visit picks the member pointer the entry holds, and the field's type selects one
        // branch at compile time. Texts are trimmed; numbers go through Val before the
        // range-checked conversion. A new alternative in Membro needs its own branch, or it falls
        // into the last one.
        std::visit(
            [&](auto ptr) {
                using T = std::remove_reference_t<decltype(projeto.*ptr)>;
                if constexpr (std::is_same_v<T, QString>)
                    projeto.*ptr = vb::Trim(texto);
                else if constexpr (std::is_same_v<T, uint8_t>)
                    projeto.*ptr = vb::CByte(vb::Val(texto));
                else if constexpr (std::is_same_v<T, int16_t>)
                    projeto.*ptr = vb::CInt(vb::Val(texto));
                else if constexpr (std::is_same_v<T, int32_t>)
                    projeto.*ptr = vb::CLng(vb::Val(texto));
                else
                    projeto.*ptr = vb::Value(vb::Val(texto));   // nota_txmsg_cor: a Double
            },
            membro);
    } catch (const vb::VbError&) {
    }
}

// A dialog in the project's style with a font size of 0 would show no text: 0 stands
// for 8, as the message box takes it.
void tamanhosPadrao(LTprojeto& projeto)
{
    for (const Parametro& p : kParametros) {
        // A group still flagged as standard is skipped, so only sizes of groups that had at least
        // one known row are corrected.
        if (flag(projeto, p.grupo) != 0 || !QByteArrayView(p.nome).endsWith("_tamanho"))
            continue;
        // std::get throws if the member is of another type, so an entry whose name ends in
        // _tamanho must point to an int16_t field.
        int16_t& tamanho = projeto.*std::get<int16_t LTprojeto::*>(p.membro);
        if (tamanho == 0)
            tamanho = 8;
    }
}

// The standard look of a button of the grades or user windows.
void botaoPadrao(uint8_t& borda, int32_t& corChar, int32_t& corExt, int32_t& corInt, QString& imagem,
                 uint8_t& semTexto, int16_t& tamanho)
{
    // The three colours are neighbouring parameters of one type, so a call that swaps them still
    // compiles; keep the order text, outer, inner.
    borda = 1;
    corChar = 0;
    corExt = 0xFFFFFF;
    corInt = 0x808080;
    imagem.clear();
    semTexto = 0;
    tamanho = 8;
}

// The standard look of a text of the grades or user windows.
template <typename Cor>
void textoPadrao(Cor& cor, int32_t& corFundo, QString& fonte, uint8_t& italico, uint8_t& negrito,
                 int16_t& tamanho, uint8_t& trans, int32_t valorCor, int32_t valorFundo, uint8_t valorTrans)
{
    // The colour is a template parameter because nota_txmsg_cor is a vb::Value while the other
    // text colours are int32_t. The last three arguments carry what differs between texts: colour,
    // background and transparency.
    cor = valorCor;
    corFundo = valorFundo;
    fonte = QStringLiteral("MS Sans Serif");
    italico = 0;
    negrito = 0;
    tamanho = 8;
    trans = valorTrans;
}

} // namespace

void CarregaParametrosProjeto(db::Database& bd, const QString& projeto, LTprojeto& objProjetoAtual)
{
    // Declared outside the try block because the rows are read after it; only a failure to open
    // the query ends the load here.
    std::unique_ptr<db::Recordset> rs;
    try {
        rs = bd.openSnapshot(QStringLiteral("select * from objprojeto where projeto = ?"), {vb::Value(projeto)});
    } catch (const vb::VbError&) {
        return;   // no table: the flags stay 1 and the styles empty
    }

    // Only a project with no rows at all gets the standard values. Rows with unknown names still
    // lead to the loop, which then leaves the flags as they were.
    if (rs->eof()) {
        padraoMensagem(objProjetoAtual);
        padraoNota(objProjetoAtual);
        padraoCbt(objProjetoAtual);
        return;
    }

    const auto& porNome = parametrosPorNome();
    for (; !rs->eof(); rs->moveNext()) {
        try {
            const vb::Value nome = rs->field(QStringLiteral("parametro"));
            if (nome.isNull())
                continue;
            // The row's name may be in mixed case: MSG_Frm_Titulo finds msg_frm_titulo.
            const auto it = porNome.constFind(nome.toString().toLower());
            if (it == porNome.constEnd())
                continue;
            const Parametro& p = **it;
            // This inner block catches a failure to read valor, so the flag below is still
            // cleared. A known name is enough to take the group out of the standard style, even
            // when its value cannot be stored.
            try {
                grava(objProjetoAtual, p.membro, rs->field(QStringLiteral("valor")));
            } catch (const vb::VbError&) {
            }
            flag(objProjetoAtual, p.grupo) = 0;
        } catch (const vb::VbError&) {
        }
    }
    // Runs after the last row, when the flags are settled, so the order of the rows does not
    // matter. With msg_frm_titulo as the only row and msg_msg_tamanho at 0, msg_padrao is 0 and
    // the size becomes 8.
    tamanhosPadrao(objProjetoAtual);
}

void padraoNota(LTprojeto& p)
{
    p.nota_padrao = 1;
    botaoPadrao(p.nota_btngra_borda, p.nota_btngra_cor_char, p.nota_btngra_cor_ext, p.nota_btngra_cor_int,
                p.nota_btngra_imagem, p.nota_btngra_semtexto, p.nota_btngra_tamanho);
    botaoPadrao(p.nota_btnimp_borda, p.nota_btnimp_cor_char, p.nota_btnimp_cor_ext, p.nota_btnimp_cor_int,
                p.nota_btnimp_imagem, p.nota_btnimp_semtexto, p.nota_btnimp_tamanho);
    botaoPadrao(p.nota_btnok_borda, p.nota_btnok_cor_char, p.nota_btnok_cor_ext, p.nota_btnok_cor_int,
                p.nota_btnok_imagem, p.nota_btnok_semtexto, p.nota_btnok_tamanho);
    p.nota_cor_fundo = vb::vbButtonFace;
    p.nota_frm_imagem.clear();
    p.nota_frm_titulo = 1;
    // The message text is the one with its own colour; in VB's order blue is the high byte, so
    // 0xC00000 is a dark blue.
    textoPadrao(p.nota_txmsg_cor, p.nota_txmsg_cor_fundo, p.nota_txmsg_fonte, p.nota_txmsg_italico,
                p.nota_txmsg_negrito, p.nota_txmsg_tamanho, p.nota_txmsg_trans, 0xC00000, vb::vbButtonFace, 1);
    textoPadrao(p.nota_txnot_cor, p.nota_txnot_cor_fundo, p.nota_txnot_fonte, p.nota_txnot_italico,
                p.nota_txnot_negrito, p.nota_txnot_tamanho, p.nota_txnot_trans, 0, vb::vbButtonFace, 1);
    // The table text differs from the others: a white background, drawn opaque.
    textoPadrao(p.nota_txtab_cor, p.nota_txtab_cor_fundo, p.nota_txtab_fonte, p.nota_txtab_italico,
                p.nota_txtab_negrito, p.nota_txtab_tamanho, p.nota_txtab_trans, 0, 0xFFFFFF, 0);
    textoPadrao(p.nota_txtit_cor, p.nota_txtit_cor_fundo, p.nota_txtit_fonte, p.nota_txtit_italico,
                p.nota_txtit_negrito, p.nota_txtit_tamanho, p.nota_txtit_trans, 0, vb::vbButtonFace, 1);
}

void padraoCbt(LTprojeto& p)
{
    p.cbt_padrao = 1;
    botaoPadrao(p.cbt_btncan_borda, p.cbt_btncan_cor_char, p.cbt_btncan_cor_ext, p.cbt_btncan_cor_int,
                p.cbt_btncan_imagem, p.cbt_btncan_semtexto, p.cbt_btncan_tamanho);
    botaoPadrao(p.cbt_btnok_borda, p.cbt_btnok_cor_char, p.cbt_btnok_cor_ext, p.cbt_btnok_cor_int,
                p.cbt_btnok_imagem, p.cbt_btnok_semtexto, p.cbt_btnok_tamanho);
    p.cbt_cor_fundo = vb::vbButtonFace;
    p.cbt_frm_imagem.clear();
    p.cbt_frm_titulo = 1;
    textoPadrao(p.cbt_txtab_cor, p.cbt_txtab_cor_fundo, p.cbt_txtab_fonte, p.cbt_txtab_italico,
                p.cbt_txtab_negrito, p.cbt_txtab_tamanho, p.cbt_txtab_trans, 0, 0xFFFFFF, 0);
    textoPadrao(p.cbt_txtit_cor, p.cbt_txtit_cor_fundo, p.cbt_txtit_fonte, p.cbt_txtit_italico,
                p.cbt_txtit_negrito, p.cbt_txtit_tamanho, p.cbt_txtit_trans, 0, vb::vbButtonFace, 1);
}

// Clears the project's identity, grading and voting fields but leaves the msg_, nota_ and cbt_
// styles alone. The date is a parameter, so a caller can fix it; the overload at the end supplies
// today's.
void LimpaProjeto(EstadoModelo& modelo, EstadoInicio& estado, double hoje)
{
    estado.lRespostaPendente = false;
    estado.nLinkRever = 0;

    // The record may be absent; the start state is reset and the downloaded files are deleted all
    // the same.
    if (LTprojeto* p = modelo.objProjetoAtual.get()) {
        p->codigo.clear();
        p->nome.clear();
        p->autor.clear();
        p->data = hoje;
        p->assunto.clear();
        p->materia.clear();
        p->alvo.clear();
        p->omite_avaliacao = 0;
        p->oculta_avaliacao = 0;
        p->n_telas = 0;
        p->grava_nota.clear();
        p->grava_notaurl.clear();
        p->grava_teste_detalhe = 0;
        p->omite_lista_alunos = 0;
        p->acertos = 0;
        p->voto_cor_borda = 0;
        p->voto_entrada = 0;
        p->voto_tempoconfirmacao = 0.0f;
        p->voto_tituloentrada.clear();
        p->voto_tela_origem.clear();
        p->voto_avancar = 0;
        p->voto_senhainicio = 0;
        p->voto_alterar = 0;
        p->solicitaident = 0;
        p->nomezona.clear();
        p->zona.clear();
        p->somduplo = 0;
    }

    ApagaArquivosBaixados(estado);
}

void ApagaArquivosBaixados(EstadoInicio& estado)
{
    // Each downloaded file is deleted on its own; one that cannot be is skipped.
    for (int i = 1; i <= estado.nArqBaixados && i < static_cast<int>(estado.vetArqBaixados.size()); ++i) {
        // Files are listed from element 1. The loop is bound by both the counter and the vector,
        // so a counter of 3 with a vector of 3 elements visits 1 and 2 and stops.
        const QString& arquivo = estado.vetArqBaixados[static_cast<size_t>(i)];
        if (!arquivo.isEmpty())
            QFile::remove(arquivo);
    }
    // The counter and the list are reset together, back to the single empty element 0. A file that
    // could not be removed is forgotten too and is not tried again.
    estado.nArqBaixados = 0;
    estado.vetArqBaixados.assign(1, QString());
}

void LimpaProjeto(EstadoModelo& modelo, EstadoInicio& estado)
{
    LimpaProjeto(modelo, estado, vb::Today().toDate());
}
