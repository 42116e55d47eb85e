#include "evaluation/MontaRegistro.h"

#include "model/TiposObjeto.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"

#include <map>
#include <memory>

namespace {

const QString kExercicios =
    QStringLiteral("select posicao, objeto, indice from posicao where tela=? and exercicio=1 order by posicao");
const QString kFigurasArrastarN =
    QStringLiteral("select indice_obj, orfa from arrastar_n where tela=? and indice=? order by indice_obj");

const QString kRegistraImagem =
    QStringLiteral("select registra_imagem from imagens where tela=? and indice=? and registra_imagem=2");
const QString kRegistraRotulo =
    QStringLiteral("select registra_imagem from rotulos where tela=? and indice=? and registra_imagem=2");

// Whether a picture or a label marked as an exercise is one the learner has to click: a
// right-answer object. A wrong-answer object (or one that answers nothing) is no exercise
// left open when it is not clicked; a click on it is recorded when it comes.
bool objetoACerto(ContextoRegistro& c, const QString& tela, const QString& objeto, int32_t indice)
{
    const QString& consulta = objeto == QStringLiteral("imagem") ? kRegistraImagem : kRegistraRotulo;
    bool certo = false;
    vb::resumeNext([&] { certo = !c.objBdProjeto.openSnapshot(consulta, {tela, vb::Value(indice)})->eof(); },
                   "answer object of the exercise register");
    return certo;
}

// The records of the pictures of a many-to-one drag exercise; a picture row without its
// item index is passed over.
void registraFigurasArrastarN(ContextoRegistro& c, const QString& tela, int32_t indice, ExeTela& entrada)
{
    const auto figuras = c.objBdProjeto.openSnapshot(kFigurasArrastarN, {tela, vb::Value(indice)});
    for (; !figuras->eof(); figuras->moveNext()) {
        const vb::Value indiceObj = figuras->field(QStringLiteral("indice_obj"));
        if (indiceObj.isNull())
            continue;
        const vb::Value orfa = figuras->field(QStringLiteral("orfa"));
        auto obj = std::make_shared<ExeObjeto>();
        obj->tipoobj = TipoObj::arrastar_n;
        obj->indice_obj = indiceObj.toLong();
        obj->feito = !orfa.isNull() && orfa.toDouble() == 1.0 ? 1 : 0;
        obj->indice = indice;
        entrada.ColExeObjetos->AddObj(std::move(obj));
    }
}

// The entry of one screen, or null when the screen has no exercise rows.
std::shared_ptr<ExeTela> entradaDaTela(ContextoRegistro& c, const QString& tela)
{
    const auto linhas = c.objBdProjeto.openSnapshot(kExercicios, {tela});
    if (linhas->eof())
        return nullptr;
    auto entrada = std::make_shared<ExeTela>();
    entrada->codigo = tela;
    for (; !linhas->eof(); linhas->moveNext()) {
        const vb::Value indice = linhas->field(QStringLiteral("indice"));
        if (indice.isNull())
            continue;
        const vb::Value objeto = linhas->field(QStringLiteral("objeto"));
        const QString nome = objeto.isNull() ? QString() : objeto.toString();
        if (nome == QStringLiteral("arrastar_n")) {
            registraFigurasArrastarN(c, tela, indice.toLong(), *entrada);
            continue;
        }
        if ((nome == QStringLiteral("imagem") || nome == QStringLiteral("rotulo")) &&
            !objetoACerto(c, tela, nome, indice.toLong()))
            continue;
        // A row of a kind no answer is recorded for (a picture with an effect, an animation,
        // a misspelt name) would wait for an answer that can never come: the end would count
        // it wrong and offer it for review at every run. It is no exercise of the register.
        const uint8_t tipo = TipoObjExercicio(nome);
        if (tipo == 0)
            continue;
        auto obj = std::make_shared<ExeObjeto>();
        obj->tipoobj = tipo;
        obj->feito = 0;
        obj->indice = indice.toLong();
        entrada->ColExeObjetos->AddObj(std::move(obj));
    }
    return entrada;
}

} // namespace

uint8_t TipoObjExercicio(const QString& objeto)
{
    static const std::map<QString, uint8_t> tipos = {
        {QStringLiteral("imagem"), TipoObj::imagem},
        {QStringLiteral("rotulo"), TipoObj::rotulo},
        {QStringLiteral("preenchimento"), TipoObj::preenchimento},
        {QStringLiteral("teste"), TipoObj::teste},
        {QStringLiteral("arrastar"), TipoObj::arrastar},
        {QStringLiteral("arrastar_imagem"), TipoObj::arrastar_imagem},
        {QStringLiteral("gira"), TipoObj::gira},
        {QStringLiteral("gira_efeito"), TipoObj::gira_efeito},
        {QStringLiteral("liga1"), TipoObj::liga1},
        {QStringLiteral("dissertativa"), TipoObj::dissertativa},
        {QStringLiteral("teste_vest"), TipoObj::teste_vest},
    };
    const auto it = tipos.find(objeto);
    return it == tipos.end() ? 0 : it->second;
}

void registraExerciciosTelas(ContextoRegistro& c, const std::vector<QString>& telas)
{
    if (!c.modelo.colExeTela)
        return;
    for (const QString& tela : telas) {
        // A screen whose rows cannot be read gets no entry; the build goes on.
        vb::resumeNext([&] {
            if (std::shared_ptr<ExeTela> entrada = entradaDaTela(c, tela))
                c.modelo.colExeTela->AddObj(std::move(entrada));
        }, "exercise register of a screen");
    }
}

void carregaExercicios(ContextoRegistro& c)
{
    const auto& projeto = c.modelo.objProjetoAtual;
    if (c.servicos.montaListaTelas && projeto) {
        registraExerciciosTelas(c, c.servicos.montaListaTelas(projeto->codigo));
        return;
    }
    carregaExerciciosTelas(c, c.modelo.vetCodTelas);
}

void carregaExerciciosTelas(ContextoRegistro& c, const std::vector<QString>& vetCodTelas)
{
    if (vetCodTelas.size() <= 1)
        return;
    registraExerciciosTelas(c, std::vector<QString>(vetCodTelas.begin() + 1, vetCodTelas.end()));
}

void registraExeTela(EstadoModelo& m, const QString& codigo)
{
    if (!m.colExeTela)
        return;
    const int32_t posicao = m.colExeTela->LocalizaTela(codigo);
    if (posicao == 0) {
        auto entrada = std::make_shared<ExeTela>();
        m.objExeTelaAtual = entrada;
        entrada->codigo = codigo;
        entrada->n_link = m.nPilhaLinks;
        m.colExeTela->AddObj(entrada);
        entrada->entrou_link = 1;
        return;
    }
    m.objExeTelaAtual = m.colExeTela->Item(posicao);
    m.objExeTelaAtual->n_link = m.nPilhaLinks;
    if (m.objExeTelaAtual->entrou_link == 0)
        m.objExeTelaAtual->entrou_link = 1;
}

QString primeiraTelaPendente(const EstadoModelo& m)
{
    // A project that keeps counts only registers no answers: its checks counted them.
    if (!m.colExeTela || (m.objProjetoAtual && m.objProjetoAtual->grava_teste_detalhe != 1))
        return QString();
    for (const auto& entrada : *m.colExeTela) {
        if (!entrada || !entrada->temRespostas())
            continue;
        for (const auto& obj : *entrada->ColExeObjetos) {
            if (obj && obj->feito == 0)
                return entrada->codigo;
        }
    }
    return QString();
}

void marcaEntrouLink(EstadoModelo& m)
{
    if (m.colExeTela)
        m.colExeTela->marcaEntrouLink();
}

bool verificaTelasLink(const EstadoModelo& m)
{
    if (!m.objProjetoAtual || m.objProjetoAtual->solicitaident != 1 || !m.colExeTela)
        return true;
    for (const auto& entrada : *m.colExeTela) {
        if (entrada && entrada->n_link > 0 && entrada->temRespostas())
            return false;
    }
    return true;
}
