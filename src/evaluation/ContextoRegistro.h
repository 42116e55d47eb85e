#pragma once
// What the exercise register works with: the player's model (the register colExeTela, the
// bound entry objExeTelaAtual, the project, the shown screen, the link depth), the project
// database (the screens' exercise rows and statements), the path mapper (the grades
// folder), the start-up state (the user code and the pending-answer flag), and the
// services of the layers above it that the start-up connects. A service left empty has
// the meaning written beside it.
#include "common/Ganchos.h"
#include "model/Modelo.h"
#include "platform/db/Database.h"
#include "platform/paths/PathMapper.h"
#include "startup/estadoInicio.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

struct ServicosRegistro {
    // The project's search list (montaListaTelas): the lesson's screens and every screen
    // reached from them through links, each code once, in order. Empty: the lesson's
    // screens (vetCodTelas) stand in for it.
    std::function<std::vector<QString>(const QString& codigoProjeto)> montaListaTelas;
    // The formatted content (RTF) of the essay box of an index on the current window;
    // empty when there is no such box. Empty service: every essay's content is empty.
    std::function<QByteArray(int32_t indice)> conteudoDissertativa;
};

// The hooks of ServicosRegistro by name.
inline auto ganchos(const ServicosRegistro& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, montaListaTelas),
        GANCHO(s, conteudoDissertativa),
    });
}
GANCHOS_COMPLETOS(ServicosRegistro, 0);

struct ContextoRegistro {
    ContextoRegistro(EstadoModelo& modelo, db::Database& objBdProjeto, const paths::PathMapper& mapa,
                     EstadoInicio& inicio, ServicosRegistro servicos = {})
        : modelo(modelo), objBdProjeto(objBdProjeto), mapa(mapa), inicio(inicio), servicos(std::move(servicos))
    {
    }

    EstadoModelo& modelo;
    db::Database& objBdProjeto;
    const paths::PathMapper& mapa; // the grades folder is taken through it
    EstadoInicio& inicio;          // sCodigoAluno, lRespostaPendente
    ServicosRegistro servicos;
};

// The statement of an object on a screen: its text and its weight.
struct Enunciado {
    QString texto;     // "" when the screen has no statement row for the object
    float peso = 1.0f; // 1 when there is no row; 0 when the row gives no weight
};

// The first statement row (objenunciado) of the kind code and index on screen `tela`; rows
// that cannot be read count as none.
Enunciado EnunciadoTela(db::Database& objBdProjeto, const QString& tela, uint8_t tipoobj, int32_t indice);
