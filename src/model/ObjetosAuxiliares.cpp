/*
 * Makes and fills the small helper records that screen-object descriptors own. For most kinds a
 * filler writes into an existing record and a builder allocates a new one and passes it to that
 * filler, so both ways give the same values. Each filler sets every field of its record, so
 * nothing from an earlier use remains.
 */
#include "ObjetosAuxiliares.h"

#include "platform/vb/Conversions.h"

#include <algorithm>

namespace {

// The bound of an object's place and size, in twips: 16384 pixels at 15 twips a pixel,
// far beyond any screen. Places and sizes stored beyond it (a label of millions of twips)
// would make controls whose drawing and arithmetic no screen needs.
constexpr int32_t kLimitePosicaoTwips = 16384 * 15;

} // namespace

std::shared_ptr<ObjAtiva> novoObjAtiva() { return std::make_shared<ObjAtiva>(); }

// Out-of-range places and sizes are pulled to the nearest bound without an error, while an index
// that does not fit raises one.
void preenchePosicaoObj(PosicaoObj& p, const CamposPosicao& c)
{
    // Has to stay first: it is the only step that can fail, and p is still untouched then. 32767
    // passes, 40000 raises overflow.
    p.indice = vb::CInt(static_cast<double>(c.nIndice));
    // Sizes cannot go below zero: -30 becomes 0 and 300000 becomes 245760.
    p.altura = std::clamp(c.altura, 0, kLimitePosicaoTwips);
    p.largura = std::clamp(c.largura, 0, kLimitePosicaoTwips);
    // Places may be negative, which puts an object partly or wholly off the left or top edge;
    // -300000 becomes -245760.
    p.X = std::clamp(c.nX, -kLimitePosicaoTwips, kLimitePosicaoTwips);
    p.Y = std::clamp(c.nY, -kLimitePosicaoTwips, kLimitePosicaoTwips);
}

std::shared_ptr<PosicaoObj> novaPosicaoObj(const CamposPosicao& c)
{
    auto p = std::make_shared<PosicaoObj>();
    preenchePosicaoObj(*p, c);
    return p;
}

std::shared_ptr<objFigura> novaFigura(const QString& arquivo)
{
    auto f = std::make_shared<objFigura>();
    f->arquivo = arquivo;
    // A picture made here belongs to no list, so it carries number 0; ListaFiguras::Add sets the
    // authored number instead.
    f->posicao = 0;
    return f;
}

std::shared_ptr<objFigura> ListaFiguras::Add(uint8_t posicao, const QString& arquivo, const QString& sKey)
{
    auto f = std::make_shared<objFigura>();
    f->posicao = posicao;
    f->arquivo = arquivo;
    // The picture is complete before it is appended, so a refused key discards only this new
    // object.
    return anexa(std::move(f), sKey);
}

void preencheLink(ObjLink& l, const QString& link, uint8_t linkretorno)
{
    l.link = link;
    l.linkretorno = linkretorno;
}

std::shared_ptr<ObjLink> novoLink(const QString& link, uint8_t linkretorno)
{
    auto l = std::make_shared<ObjLink>();
    preencheLink(*l, link, linkretorno);
    return l;
}

void preencheFuncao(FuncaoObj& f, int16_t avancar, int16_t registra, int32_t indice_speech)
{
    f.avancar = avancar;
    f.registra = registra;
    f.indice_speech = indice_speech;
}

std::shared_ptr<FuncaoObj> novaFuncao(int16_t avancar, int16_t registra, int32_t indice_speech)
{
    auto f = std::make_shared<FuncaoObj>();
    preencheFuncao(*f, avancar, registra, indice_speech);
    return f;
}

void preencheEnunciado(ObjEnunciado& e, const QString& enunciado, float peso)
{
    e.enunciado = enunciado;
    e.peso = peso;
}

std::shared_ptr<ObjEnunciado> novoEnunciado(const QString& enunciado, float peso)
{
    auto e = std::make_shared<ObjEnunciado>();
    preencheEnunciado(*e, enunciado, peso);
    return e;
}

void preenchePrograma(ObjPrograma& p, const CamposPrograma& c)
{
    p.arquivo = c.arquivo_prog;
    p.cortar_som_programas = c.cortar_som_programas;
    p.exportar = c.exportar;
    p.exportar_path = c.exportar_path;
    p.modal = c.modal;
}

std::shared_ptr<ObjPrograma> novoPrograma(const CamposPrograma& c)
{
    auto p = std::make_shared<ObjPrograma>();
    preenchePrograma(*p, c);
    return p;
}

void preenchePropriedadeAtiva(PropriedadeAtiva& a, uint8_t desativado, uint8_t funcaoativa,
                              const QString& mensagem_desativado)
{
    a.desativado = desativado;
    a.funcaoativa = funcaoativa;
    a.mensagem_desativado = mensagem_desativado;
}

std::shared_ptr<PropriedadeAtiva> novaPropriedadeAtiva(uint8_t desativado, uint8_t funcaoativa,
                                                      const QString& mensagem_desativado)
{
    auto a = std::make_shared<PropriedadeAtiva>();
    preenchePropriedadeAtiva(*a, desativado, funcaoativa, mensagem_desativado);
    return a;
}
