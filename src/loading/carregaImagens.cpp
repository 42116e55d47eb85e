/*
 * Builds one picture descriptor per row by following the row's flags: a flag that is on leads to a
 * lookup in the screen's payloads by kind and indice, and one that is off leaves the member as
 * constructed. Nothing is guarded here, so the order of the steps decides which failure is met
 * first. The add comes last, after every lookup has succeeded.
 */
#include "carregaImagens.h"

#include "loading/CamposLinha.h"
#include "model/TiposObjeto.h"
#include "platform/vb/Value.h"

using namespace campos;

void CarregaImagens(ContextoCarga& c, const QString& codigo)
{
    ColImagens& col = *c.modelo.atual.colImagens;
    ObjetosTela& o = c.objetos;
    const uint8_t tipo = TipoObj::imagem;
    PercorreTela(c.tabelas.objRsImagens.get(), codigo, [&](const db::TableRecordset& rs) {
        const int32_t indice = campo(rs, "indice").toLong();
        // Made anew for each row, so no value passes from one picture to the next.
        ColImagens::Campos a;
        // 1. The picture file.
        if (ligado(rs, "imagem"))
            a.arquivo = ArquivoImagemObjeto(o, c.mapa, tipo, indice, 0).toString();
        // 2 to 4. The program, taken in the player's folder when longer than 3.
        a.exportar = 0;
        // Both are set before the flag is tested, because without a program ProgramaObjeto is not
        // called and they must still be 0.
        a.exportar_path = 0;
        if (ligado(rs, "programa"))
            a.arquivo_prog = ProgramaObjeto(o, tipo, indice, a.exportar).toString();
        a.arquivo_prog = NaPastaSeLongo(c.mapa, a.arquivo_prog);
        // 5. The activation of other objects.
        a.fAtiva = std::make_shared<ObjAtiva>();
        if (igual(rs, "funcaoativa", 1)) {
            AtivaObjeto(o, *a.fAtiva, tipo, indice);
            // Written after the lookup, so the mark is 1 whatever AtivaObjeto put there.
            a.fAtiva->ativa = 1;
        } else {
            a.fAtiva->ativa = 0;
            a.fAtiva->retornalink = 0;
        }
        // 6. The sound.
        if (ligado(rs, "som"))
            a.som = ArquivoSomObjeto(o, c.mapa, tipo, indice).toString();
        a.som = NaPastaSeLongo(c.mapa, a.som);
        // 7. The link.
        if (ligado(rs, "link"))
            a.link = LinkObjeto(o, tipo, indice).toString();
        // 8. The moving label and its picture.
        a.objRot = std::make_shared<ObjRotuloMovel>();
        if (ligado(rs, "rotulo_imagem")) {
            RotuloMovelObjeto(o, *a.objRot, tipo, indice);
            // The label's picture is looked up under the label's own kind, with this object's kind
            // as the last argument, where the main picture passes 0. A result of 0 or 1 characters
            // leaves imagem as RotuloMovelObjeto left it.
            const QString figura = ArquivoImagemObjeto(o, c.mapa, TipoObj::rotulo_movel, indice, tipo).toString();
            if (figura.size() > 1)
                a.objRot->imagem = figura;
        }
        // 9. The recorded text, chosen by registra_imagem.
        const int16_t r = inteiroOu0(rs, "registra_imagem");
        // The value r both chooses the text and is stored as registra below, so the two agree.
        a.mensagem_avalia = TextoRegistroModo(o, TipoObj::registra_imagem, indice, r);
        // 10 to 12. Position, place and flags, then the add.
        a.nIndice = col.Count() + 1;
        lugar(rs, a);
        a.cortar_som_programas = byteOu0(rs, "cortar_som_programas");
        a.modal = byteOu0(rs, "programamodal");
        a.avancar = inteiroOu0(rs, "imagem_avancar");
        a.registra = r;
        a.borda = byteOu0(rs, "borda");
        a.voto_funcao = byteOu0(rs, "voto_funcao");
        a.nIndice_speech = longOu0(rs, "indice_speech");
        a.inicia_invisivel = byteOu0(rs, "inicia_invisivel");
        col.AddNew(a);
    });
}

void registraCarregadorImagens(ContextoCarga& c)
{
    registraCarregador(c, QStringLiteral("imagem"), CarregaImagens);
}
