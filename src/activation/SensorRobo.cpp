// The sensor timer of a label and its reaction to the value categories.
#include "InterfaceRobo.h"

#include "common/Auxiliares.h"
#include "loading/TabelasProjeto.h"
#include "model/Modelo.h"
#include "platform/controls/FxLabel.h"
#include "platform/vb/Conversions.h"
#include "window/controle.h"

namespace {

// Runs one step of the reaction; a step that fails is skipped and the next one runs.
template <typename Passo>
void tentaPasso(Passo&& passo)
{
    try {
        passo();
    } catch (const vb::VbError&) {
    }
}

// The label takes the size of its new text once and keeps it.
void reajustaRotulo(controle& janela, controls::FxLabel& rotulo)
{
    rotulo.setAutoSize(true);
    janela.repaint();
    rotulo.setAutoSize(false);
}

// The label is drawn again over what lies under it.
void redesenhaRotulo(controle& janela, controls::FxLabel& rotulo)
{
    rotulo.hide();
    janela.repaint();
    rotulo.show();
}

// A field of the current row as text; "" when Empty, Null or unreadable.
QString textoCampo(const db::Recordset& rs, const char* nome)
{
    try {
        const vb::Value v = rs.field(QString::fromLatin1(nome));
        return v.isNull() || v.isEmpty() ? QString() : v.toString();
    } catch (const vb::VbError&) {
        return QString();
    }
}

// A field of the current row as a whole number; 0 when Empty, Null or unreadable.
int32_t numeroCampo(const db::Recordset& rs, const char* nome)
{
    try {
        return inteiroRobo(rs.field(QString::fromLatin1(nome))).value_or(0);
    } catch (const vb::VbError&) {
        return 0;
    }
}

// The category row of label n for the value nVal.
struct Categoria {
    int32_t classe = 0;
    int32_t nvezes = 0;
    QString descricao;
    QString som;
    int16_t funcao = 0;
};

std::optional<Categoria> categoriaDoValor(db::Recordset* rs, int32_t n, uint8_t nVal)
{
    if (!rs || !rs->isOpen())
        return std::nullopt;
    try {
        if (rs->recordCount() == 0)
            return std::nullopt;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (!campoRoboIgual(*rs, "tipoobj", 3) || !campoRoboIgual(*rs, "indice", n))
                continue;
            if (!((campoRoboIgual(*rs, "classe", 1) && nVal == 0) || (campoRoboIgual(*rs, "classe", 2) && nVal == 1)))
                continue;
            Categoria c;
            c.classe = numeroCampo(*rs, "classe");
            c.nvezes = numeroCampo(*rs, "nvezes");
            c.descricao = textoCampo(*rs, "descricao");
            c.som = vb::Trim(textoCampo(*rs, "som"));
            double codigo = 0.0;
            if (vb::parseNumericText(textoCampo(*rs, "funcao"), codigo) && codigo >= -32768.0 && codigo <= 32767.0)
                c.funcao = vb::CInt(codigo);
            return c;
        }
    } catch (const vb::VbError&) {
        // The rows cannot be read: no reaction.
    }
    return std::nullopt;
}

} // namespace

void InterfaceRobo::TimerSensor_Timer(controle& janela, int32_t Index)
{
    if (!janela.nivelCorrente())
        return;
    std::shared_ptr<LTrotulo> rot;
    try {
        rot = m_modelo.atual.colRotulos->Item(Index);
    } catch (const vb::VbError&) {
        return;
    }
    // Another reading waits on the port: this label reads at its next tick.
    const std::optional<uint8_t> valor = leSensor(vb::Value(static_cast<int32_t>(rot->robo_porta)),
                                                  vb::Value(static_cast<int32_t>(rot->robo_sensor)),
                                                  vb::Value(int32_t{200}));
    if (!valor)
        return;
    controls::FxLabel* rotulo = nullptr;
    try {
        rotulo = janela.rotulo[Index];
    } catch (const vb::VbError&) {
        return;
    }
    rotulo->setCaption(QString::number(*valor));
    if (rot->robo_autoajusta == 1)
        reajustaRotulo(janela, *rotulo);
    else
        redesenhaRotulo(janela, *rotulo);
    if (rot->robo_sequencia > 0)
        ChecaSeq(janela, Index, *valor);
    else
        redesenhaRotulo(janela, *rotulo);
}

void InterfaceRobo::tocaSom(const QString& som)
{
    if (som.isEmpty())
        return;
    if (som.right(3).toUpper() == QLatin1String("MP3")) {
        tentaPasso([&] { if (m_servicos.ParaTegoObj) m_servicos.ParaTegoObj(); });
        tentaPasso([&] { if (m_servicos.TocaMp3Obj) m_servicos.TocaMp3Obj(som); });
    } else {
        tentaPasso([&] { if (m_servicos.ParaMp3Obj) m_servicos.ParaMp3Obj(); });
        tentaPasso([&] { if (m_servicos.TocaTegoObj) m_servicos.TocaTegoObj(som); });
    }
}

void InterfaceRobo::ChecaSeq(controle& janela, int32_t n, uint8_t nVal)
{
    const std::optional<Categoria> cat = categoriaDoValor(m_tabelas.objRsRoboSensor.get(), n, nVal);
    if (!cat)
        return;
    std::shared_ptr<LTrotulo> rot;
    try {
        rot = m_modelo.atual.colRotulos->Item(n);
    } catch (const vb::VbError&) {
        return;
    }
    const QString som = !cat->som.isEmpty() && ArquivoExiste(cat->som, m_mapa) ? cat->som : QString();
    const auto tocaESilencio = [&] {
        if (som.isEmpty())
            return;
        tocaSom(som);
        tentaPasso([&] { janela.mnusom->setCaption(QStringLiteral("Silêncio")); });
    };

    if (!cat->descricao.isEmpty()) {
        tentaPasso([&] {
            controls::FxLabel* rotulo = janela.rotulo[n];
            rotulo->setCaption(cat->descricao);
            reajustaRotulo(janela, *rotulo);
        });
    }

    if (cat->classe != rot->robo_ultimaclasse) {
        tocaESilencio();
        tentaPasso([&] {
            if (m_modelo.atual.colFilmesTela && m_modelo.atual.colFilmesTela->Count() > 0 && cat->funcao > 0
                && m_servicos.comandoFilme1)
                m_servicos.comandoFilme1(cat->funcao);
        });
        rot->robo_ultimaclasse = cat->classe;
        rot->robo_nvezesmax = cat->nvezes;
        rot->robo_nvezesfalta = cat->nvezes == 0 ? 0 : cat->nvezes - 1;
        ExecRobo(3, n, cat->classe, 200);
        return;
    }
    if (rot->robo_nvezesmax == 0) {
        tocaESilencio();
        ExecRobo(3, n, cat->classe, 200);
    } else if (rot->robo_nvezesfalta > 0) {
        tocaESilencio();
        --rot->robo_nvezesfalta;
        ExecRobo(3, n, cat->classe, 200);
    }
}
