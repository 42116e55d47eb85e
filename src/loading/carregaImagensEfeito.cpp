/*
 * Builds the descriptors of pictures with effects in a chain of separately guarded steps, so that
 * one bad field or payload costs only its own value. A working descriptor lives across the whole
 * walk and is filled by the payload steps. The last step copies it, adds the number, the place and
 * the plain columns to the copy, and hands that to the collection. Whatever a step fails to set in
 * the working descriptor therefore comes from the row before, unless it was reset first.
 */
#include "carregaImagensEfeito.h"

#include "loading/CamposLinha.h"
#include "loading/Efeitos.h"
#include "model/Imagens.h"
#include "model/TiposObjeto.h"
#include "platform/vb/VbError.h"

using namespace campos;

namespace {

// Runs one step and passes over its failure. Calls are nested below: an inner guard lets the rest
// of the outer step go on, while a failure outside it ends the outer step.
template <typename Passo>
bool pula(Passo&& f)
{
    return vb::resumeNext(std::forward<Passo>(f), "effect picture loader");
}


// The ten members of a memory game: the card pictures of positions 1 to 9 of kind 70 and
// the game's sound.
void leJogoMemoria(ContextoCarga& c, PropriedadeJogoMemoria& jogo, int32_t indice)
{
    // The order of this array ties a position to its member: position 1 fills imagem1, 8 fills
    // imagemCoringa and 9 fills imagemFundo. The loop has no guard of its own, so a failure at
    // position 4 leaves 1 to 3 filled and skips the remaining pictures and the sound.
    QString* figuras[] = {&jogo.imagem1, &jogo.imagem2, &jogo.imagem3, &jogo.imagem4,   &jogo.imagem5,
                          &jogo.imagem6, &jogo.imagem7, &jogo.imagemCoringa, &jogo.imagemFundo};
    for (int p = 1; p <= 9; ++p)
        *figuras[p - 1] =
            ArquivoImagemObjeto(c.objetos, c.mapa, TipoObj::jogo_memoria, indice, uint8_t(p)).toString();
    jogo.somMemoria = ArquivoSomObjeto(c.objetos, c.mapa, TipoObj::jogo_memoria, indice).toString();
}

} // namespace

void CarregaImagensEfeito(ContextoCarga& c, const QString& codigo)
{
    ObjetosTela& o = c.objetos;
    const uint8_t tipo = TipoObj::imagem_efeito;
    // The values a failing step leaves as the row before set them.
    ColImagensEfeitos::Campos a;
    // The outer guard catches what the inner ones cannot, a failure of the walk itself such as a
    // table never opened. It ends the loading quietly, and the rows already added stay.
    pula([&] {
        PercorreTela(c.tabelas.objRsImagensEfeitos.get(), codigo, [&](const db::TableRecordset& rs) {
            // Read inside each step that needs it instead of once per row, so a Null indice fails
            // only those steps, and a row without payloads can still be added.
            const auto indice = [&rs] { return campo(rs, "indice").toLong(); };
            // 1. The effect settings.
            a.efeitoFx = std::make_shared<PropriedadesFx>();
            // The settings object is replaced before the guarded read. The copy made at the add
            // holds the same pointer, so reusing one object would let this row write into the
            // settings handed over for the row before. The same holds for fAtiva, objJogo and
            // objRot.
            pula([&] { LeEfeitosTransparencia(*a.efeitoFx, rs); });
            // 2. The link, reset first.
            a.link.clear();
            pula([&] {
                if (ligado(rs, "link"))
                    a.link = LinkObjeto(o, tipo, indice()).toString();
            });
            // 3. The picture file, taken in the player's folder whatever its length.
            pula([&] {
                if (!ligado(rs, "imagem")) {
                    // Cleared only when the flag was read and is off. If the flag or the lookup
                    // fails, the assignment is never reached and the earlier path remains.
                    a.arquivo.clear();
                    return;
                }
                a.arquivo = NaPastaDoPlayer(c.mapa, ArquivoImagemObjeto(o, c.mapa, tipo, indice(), 0).toString());
            });
            // 4, 5. The program.
            a.exportar = 0;
            a.exportar_path = 0;
            pula([&] {
                a.arquivo_prog = ligado(rs, "programa") ? ProgramaObjeto(o, tipo, indice(), a.exportar).toString()
                                                        : QString();
            });
            pula([&] { a.arquivo_prog = NaPastaSeLongo(c.mapa, a.arquivo_prog); });
            // 6. The activation of other objects.
            a.fAtiva = std::make_shared<ObjAtiva>();
            pula([&] {
                if (igual(rs, "funcaoativa", 1)) {
                    // The lookup has its own guard, so ativa becomes 1 even when AtivaObjeto
                    // fails. If reading funcaoativa itself fails, neither branch runs and the new
                    // object stays as constructed.
                    pula([&] { AtivaObjeto(o, *a.fAtiva, tipo, indice()); });
                    a.fAtiva->ativa = 1;
                } else {
                    a.fAtiva->ativa = 0;
                    a.fAtiva->retornalink = 0;
                }
            });
            // 7. The memory game.
            a.objJogo = std::make_shared<PropriedadeJogoMemoria>();
            pula([&] { a.memoria = byteOu0(rs, "jogomemoria"); });
            pula([&] {
                if (a.memoria == 1)
                    leJogoMemoria(c, *a.objJogo, indice());
            });
            // 8. The sound.
            pula([&] { a.som = ligado(rs, "som") ? ArquivoSomObjeto(o, c.mapa, tipo, indice()).toString() : QString(); });
            pula([&] { a.som = NaPastaSeLongo(c.mapa, a.som); });
            // 9. The moving label and its picture.
            a.objRot = std::make_shared<ObjRotuloMovel>();
            pula([&] {
                if (!ligado(rs, "rotulo_imagem"))
                    return;
                // Label and picture are guarded apart: a label that cannot be read does not stop
                // its picture from being looked up.
                pula([&] { RotuloMovelObjeto(o, *a.objRot, tipo, indice()); });
                pula([&] {
                    const QString figura =
                        ArquivoImagemObjeto(o, c.mapa, TipoObj::rotulo_movel, indice(), tipo).toString();
                    if (figura.size() > 1)
                        a.objRot->imagem = figura;
                });
            });
            // 10. The recorded text.
            pula([&] {
                a.mensagem_avalia = TextoRegistroModo(o, TipoObj::registra_imagem_efeito, indice(),
                                                      inteiroOu0(rs, "registra_imagem"));
            });
            // 11. The add, as one step.
            pula([&] {
                ColImagensEfeitos& col = *c.modelo.atual.colImagensEfeitos;
                // The columns below are written to the copy and not to the working descriptor. If
                // one of them fails, the row is dropped and none of these values can reach the
                // next row.
                ColImagensEfeitos::Campos n = a;
                n.nIndice = col.Count() + 1;
                lugar(rs, n);
                n.cortar_som_programas = byteOu0(rs, "cortar_som_programas");
                n.modal = byteOu0(rs, "programamodal");
                n.avancar = inteiroOu0(rs, "imagem_avancar");
                n.registra = inteiroOu0(rs, "registra_imagem");
                n.borda = byteOu0(rs, "borda");
                n.voto_funcao = byteOu0(rs, "voto_funcao");
                n.autosize = byteOu0(rs, "autosize");
                n.nIndice_speech = longOu0(rs, "indice_speech");
                n.inicia_invisivel = byteOu0(rs, "inicia_invisivel");
                n.transparente_xy = byteOu0(rs, "transparente_xy");
                // A value that is not Null is passed on as the Value it is, with no conversion to
                // a number here.
                n.transparente_x = nulo(rs, "transparente_x") ? vb::Value(0) : campo(rs, "transparente_x");
                n.transparente_y = nulo(rs, "transparente_y") ? vb::Value(0) : campo(rs, "transparente_y");
                // These three are not read from the row: each descriptor gets an empty text and
                // zeros.
                n.enunciado.clear();
                n.peso = 0.0f;
                n.linkretorno = 0;
                col.AddNew(n);
            });
        });
    });
}

void registraCarregadorImagensEfeito(ContextoCarga& c)
{
    registraCarregador(c, QStringLiteral("imagem_efeito"), CarregaImagensEfeito);
}
